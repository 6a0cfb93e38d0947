/*
 * Builds each edition as a plain value. Lite starts from Full and overrides only some fields, so
 * description, dataBaseVersion and omittedProcessWindows are the same in both. The message table
 * and the rights-table list are picked from the `lite` flag.
 */
#include "shell/config/TEdition.h"

#include "schema/SchemaDefinition.h"

TEdition TEdition::Full() {
  TEdition edition;
  edition.title = QStringLiteral("ZUL-Lumaresca 2014 PRO");
  edition.description = QStringLiteral("Gestión de academias y centros de enseñanza");
  edition.programName = QStringLiteral("lumapro");
  edition.rootNodeName = QStringLiteral("ZUL-Lumaresca 2014 EXTENDED");
  edition.appFileBaseName = QStringLiteral("ZULLumaresca2014EXT");
  edition.dataBaseAppName = QStringLiteral("ZUL Lumaresca EXT");
  edition.mastersMask = QStringLiteral("ZULLumaExtV");
  edition.newDataBaseMask = QStringLiteral("ZULLumarescaExtV");
  edition.appVersion = 2645;
  edition.dataBaseVersion = 4;
  return edition;
}

TEdition TEdition::Lite() {
  // Copying Full first keeps the description and database version 4 shared by both editions.
  TEdition edition = Full();
  edition.title = QStringLiteral("ZUL-Lumaresca 2014 STD");
  edition.programName = QStringLiteral("lumastd");
  edition.rootNodeName = QStringLiteral("ZUL-Lumaresca 2014 LITE");
  edition.appFileBaseName = QStringLiteral("ZULLumaresca2014LITE");
  edition.dataBaseAppName = QStringLiteral("ZUL Lumaresca LITE");
  edition.mastersMask = QStringLiteral("ZULLumaLiteV");
  edition.newDataBaseMask = QStringLiteral("ZULLumarescaLiteV");
  edition.appVersion = 2640;
  edition.lite = true;
  return edition;
}

std::span<const TExeTranslateValue> TEdition::ExeStrings() const {
  // The table for the edition's wording is picked here; nothing is copied into the edition itself.
  return lite ? ExeStringsTableLite() : ExeStringsTable();
}

// The caption text holds one "table=caption" entry per line, and splitting it gives the list.
QStringList TEdition::RightsTables() const {
  return SchemaDefinition::CaptionList(lite ? SchemaEdition::Lite : SchemaEdition::Full)
      .split(QLatin1Char('\n'));
}
