/*
 * Builds the full edition's fixed identity: its titles and description, the program and file base
 * names, the database application name, the masks for master and new database files, and the
 * version numbers.
 */
#include "App/CodiComu/config/TEdition.h"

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
