/*
 * Creates a company database with the full schema in a temporary folder for each test. It makes
 * the fixture's app the main application, sets that database as the default and registers the
 * program's procedures. The destructor clears the process slots and unhooks the database and the
 * app again, so the next test starts clean. The helpers run procedures, open form queries, insert
 * records and read single values.
 */
#include "tests/domain/RulesFixture.h"

#include "domain/registration/RegisterLibrary.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "schema/MasterDatabase.h"

RulesFixture::RulesFixture() {
  // Also cleared at the start, so slots left by an earlier test do not leak into this one.
  ProcessSlots::ResetAll();
  db.Create(dir.File(QStringLiteral("rules.mdb")));
  CreateSchema(db);
  // Code that looks up the main application finds this app; the default database and the
  // procedures are then set on it.
  TZULApp::SetMain(&app);
  app.SetDefaultDB(&db);
  REGISTER_LIBRARY(app.Procedures());
}

RulesFixture::~RulesFixture() {
  ProcessSlots::ResetAll();
  // Clears the app's pointer to the database and removes the app as main before the members are
  // destroyed.
  app.SetDefaultDB(nullptr);
  TZULApp::SetMain(nullptr);
}

void RulesFixture::LoadApplicationFile() { app.SetAppFile(QStringLiteral(LUMA_APPLICATION_FILE)); }

void RulesFixture::Run(const QString& name, const QVariantList& args) {
  // The ASSERT leaves only Run on failure and names the procedure in the message.
  ASSERT_TRUE(app.Procedures().ExecuteProcedure(name, nullptr, args)) << name.toStdString();
}

std::unique_ptr<TQuerySQL> RulesFixture::OpenQuery(const QString& sql, int id) {
  // Passes the app's procedures so the query raises the form events for `id`. The query is opened
  // before it is returned.
  auto query = std::make_unique<TQuerySQL>(&db, sql, id, &app.Procedures());
  query->Open();
  return query;
}

int RulesFixture::Insert(const QString& table, const QString& keyField, const QStringList& fields,
                         const QVariantList& values) {
  return CreaRegistreAmbID(db, table, keyField, fields, values).toInt();
}

QVariant RulesFixture::Scalar(const QString& jetSql) {
  auto query = db.GetTSQLDataSet(jetSql);
  query->Open();
  // No row gives an invalid QVariant rather than a failure.
  if (query->IsEmpty()) return QVariant();
  return query->Fields(0).Value();
}

void RulesFixture::WorkInCentre(int centre) {
  Parametres().AddParam(QStringLiteral("PRMIDCentroActual"), centre, true);
}
