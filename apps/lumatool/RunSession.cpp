#include "apps/lumatool/RunSession.h"

#include "apps/lumatool/CompanyFile.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/records/CurrentCentre.h"
#include "domain/registration/RegisterLibrary.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/os/ProgramFolders.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TEdition.h"
#include "shell/parameters/TParametrosApp.h"

namespace {

// The edition whose program made the company file, by the name in its version row.
TEdition EditionOf(TDataBaseZUL& db) {
  auto version = db.GetTSQLDataSet(QStringLiteral("SELECT NombreAplicacion FROM TZULVersionInfo"));
  version->Open();
  const TEdition lite = TEdition::Lite();
  if (!version->IsEmpty() && version->Fields(0).AsString() == lite.dataBaseAppName) return lite;
  return TEdition::Full();
}

}  // namespace

TRunSession::TRunSession(const QString& file) {
  OpenCompanyFile(m_db, file, false);
  m_edition = EditionOf(m_db);
  m_app.SetDefaultDB(&m_db);
  TZULApp::SetMain(&m_app);
  // The rules of the edition that made the file (a lite one writes no incidents).
  RulesEdition::SetLite(m_edition.lite);
  REGISTER_LIBRARY(m_app.Procedures());
  // The program's own messages, which the rules' questions quote by number.
  RegisterExeStrings(m_edition.ExeStrings());
}

TRunSession::~TRunSession() {
  RulesEdition::SetLite(false);
  TZULApp::SetMain(nullptr);
  m_app.SetDefaultDB(nullptr);
}

void TRunSession::LoadApplicationFile() {
  m_app.SetAppFile(ProgramFolders::File(m_edition.appFileBaseName));
  LoadCurrentCentre();
}

QString TRunSession::ResourcesBase() {
  return ProgramFolders::For(ExecutableFolder::Path()).data + QLatin1Char('/') +
         TEdition::Full().appFileBaseName;
}

void TRunSession::LoadCurrentCentre() {
  // Only a stored choice is loaded: loading none would write the empty choice.
  const int centre = ParametrosApp(m_db).GetInteger(QStringLiteral("PRMIDCentroActual"), -1);
  if (centre > 0) CurrentCentre::CargaCentroActual(m_db, centre);
}
