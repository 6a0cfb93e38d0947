#pragma once
// What tells one edition of the program from another: its names, its application
// file, how its company databases are named and versioned, and whether it is the lite
// one (what the lite edition leaves out is stated once, in domain/dispatch/RulesEdition.h). The full edition
// (lumapro) is TEdition::Full(), the lite edition (lumastd) TEdition::Lite(); an edition is a value of this
// struct, never a copy of the start-up code.

#include <QString>
#include <QStringList>
#include <span>

#include "shell/catalogue/CCTranslate.h"

struct TEdition {
  QString title;            // the window caption, the dialogs' title, the registry key
  QString description;      // one line about the program (about window)
  QString programName;      // the executable in the program folder
  QString rootNodeName;     // the first root node its application file must have
  QString appFileBaseName;  // the application file without extension; INI and resources share it
  QString dataBaseAppName;  // the application name kept in its company databases
  QString mastersMask;      // masters: MastersMDB/<mask><version>.MMDB
  QString newDataBaseMask;  // new company files: DATADIR/<mask><version>E<n>.MDB
  int appVersion = 0;
  int dataBaseVersion = 0;
  // Process windows (by procedure name) the edition leaves out besides those the lite
  // edition lacks: their procedures say the window is not available.
  QStringList omittedProcessWindows;
  // The lite edition: receipts instead of invoices, and no report cards, attendance,
  // incidents or settlements (the rules learn it through RulesEdition, which lists
  // what it leaves out, its process windows among them).
  bool lite = false;

  // The program's numbered messages in the edition's wording.
  std::span<const TExeTranslateValue> ExeStrings() const;
  // "table=caption" of the tables whose rights are set per user.
  QStringList RightsTables() const;

  // "ZUL-Lumaresca 2014 PRO", with every process window.
  static TEdition Full();
  // "ZUL-Lumaresca 2014 STD": receipts; lite, so without the report-card,
  // attendance and settlement windows.
  static TEdition Lite();
};
