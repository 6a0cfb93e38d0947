/*
 * Makes one company database the process-wide default for as long as a session object lives. The
 * constructor opens the file and registers it with the app, the default-database slot and the
 * application parameters. The destructor clears them in the reverse order. LoadApplicationFile
 * then points the app at the full edition's application file and loads the stored centre.
 */
#include "App/lumatool/RunSession.h"

#include "App/CodiComu/CCTranslate.h"
#include "App/CodiComu/TParametrosApp.h"
#include "App/CodiComu/config/TEdition.h"
#include "App/lumatool/CompanyFile.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/os/ProgramFolders.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TProcedureZUL.h"
#include "rules/CurrentCentre.h"
#include "rules/RegisterLibrary.h"

TRunSession::TRunSession(const QString& file) {
  OpenCompanyFile(m_db, file, false);
  m_app.SetDefaultDB(&m_db);
  TZULApp::SetMain(&m_app);
  DefaultDataBase::Set(&m_db);
  ParametrosApp().SetDataBase(&m_db);
  REGISTER_LIBRARY(m_app.Procedures());
  // The program's own messages, which the rules' questions quote by number.
  RegisterExeStrings(ExeStringsTable());
}

TRunSession::~TRunSession() {
  ParametrosApp().SetDataBase(nullptr);
  DefaultDataBase::Set(nullptr);
  TZULApp::SetMain(nullptr);
  m_app.SetDefaultDB(nullptr);
}

void TRunSession::LoadApplicationFile() {
  m_app.SetAppFile(ProgramFolders::File(TEdition::Full().appFileBaseName));
  LoadCurrentCentre();
}

QString TRunSession::ResourcesBase() {
  return ProgramFolders::For(ExecutableFolder::Path()).data + QLatin1Char('/') +
         TEdition::Full().appFileBaseName;
}

void TRunSession::LoadCurrentCentre() {
  // Only a stored choice is loaded: loading none would write the empty choice.
  const int centre = ParametrosApp().GetInteger(QStringLiteral("PRMIDCentroActual"), -1);
  // A missing value is read as -1, so it loads nothing; a stored 0 loads nothing either.
  if (centre > 0) CurrentCentre::CargaCentroActual(centre);
}
