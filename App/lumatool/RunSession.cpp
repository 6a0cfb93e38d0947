#include "App/lumatool/RunSession.h"

#include "App/CodiComu/TParametrosApp.h"
#include "App/lumatool/CompanyFile.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TProcedureZUL.h"
#include "rules/RegisterLibrary.h"

TRunSession::TRunSession(const QString& file) {
  OpenCompanyFile(m_db, file, false);
  m_app.SetDefaultDB(&m_db);
  TZULApp::SetMain(&m_app);
  DefaultDataBase::Set(&m_db);
  ParametrosApp().SetDataBase(&m_db);
  REGISTER_LIBRARY(m_app.Procedures());
}

TRunSession::~TRunSession() {
  ParametrosApp().SetDataBase(nullptr);
  DefaultDataBase::Set(nullptr);
  TZULApp::SetMain(nullptr);
  m_app.SetDefaultDB(nullptr);
}
