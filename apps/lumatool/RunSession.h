#pragma once
// A company file open as the program has it once connected: the framework's default
// database, the application parameters on it and the rules of the edition whose
// program made the file (its version row's name) registered, with that edition's
// messages and application file.

#include <QString>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TZULApp.h"
#include "shell/config/TEdition.h"

class TProcedureZUL;

class TRunSession {
public:
  explicit TRunSession(const QString& file);
  ~TRunSession();
  TRunSession(const TRunSession&) = delete;
  TRunSession& operator=(const TRunSession&) = delete;

  TDataBaseZUL& DataBase() { return m_db; }
  TProcedureZUL& Procedures() { return m_app.Procedures(); }
  TZULApp& App() { return m_app; }

  // Loads the program's application file (beside the program), whose data forms the
  // record commands work through, and the current centre stored in the file.
  void LoadApplicationFile();
  // The person's resource file without extension: beside the application file, or in
  // the user's data folder for an installed program.
  static QString ResourcesBase();
  // Loads only the current centre stored in the file (the process cores need no forms).
  void LoadCurrentCentre();

  const TEdition& Edition() const { return m_edition; }

private:
  TEdition m_edition;
  TDataBaseZUL m_db;
  TZULApp m_app;
};
