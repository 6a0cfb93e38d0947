// "BuscarCodigoBIC" and "GeneraDatosMandato" on a student form's record, headless,
// with scripted answers.

#include <gtest/gtest.h>

#include <map>

#include "domain/banking/BankProcedures.h"
#include "domain/banking/MandateData.h"
#include "platform/core/Dialogs.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "schema/MasterDatabase.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

namespace {

// A Spanish IBAN whose entity is in the BIC table; the expected BIC texts below follow from it.
const QString kIban = QStringLiteral("ES9121000418450200051332");

// Each test gets a new database with one centre, a fixed mandate clock and random source, and the
// two procedure bodies kept by name in `bodies`; `dialogs` scripts the answers and records every
// question and notice.
class BankProceduresTest : public ::testing::Test {
protected:
  BankProceduresTest() {
    // Parameters are global, so they are cleared first to drop anything an earlier test left in
    // them.
    Parametres().Clear();
    Dialogs::SetAppTitle(QStringLiteral("Luma Pro"));
    db.Create(dir.File(QStringLiteral("bank.mdb")));
    CreateSchema(db);
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('C1', 'Centro')"));
    // The fixed clock and random value make the mandate reference and date the same on every run,
    // so the tests compare exact texts.
    MandateData::SetClock([] { return DayDate::Encode(2024, 3, 5, 14, 7, 9); });
    MandateData::SetRandomSource([] { return 42; });
    RegisterBankProcedures(
        [this](const QString& name, TZULProcedure body) { bodies[name] = std::move(body); });
  }
  // Resets the process slots so that nothing registered in this test carries over to the next one.
  ~BankProceduresTest() override { ProcessSlots::ResetAll(); }

  // A student record with the form's query over it, as the framework hands it over.
  void OpenStudent(const QString& iban, const QString& bic = QString()) {
    // A missing BIC is written as SQL NULL, otherwise it is quoted; the IBAN is always quoted, so
    // an empty one is stored as an empty string.
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, NombreT01, IBANT01, BICT01) "
                       "VALUES (1, 'Luis', '%1', %2)")
            .arg(iban, bic.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + bic + QLatin1Char('\'')));
    // The query reaches the procedures through the TQuerySQL parameter, as the calling form's data
    // would.
    query = std::make_unique<TQuerySQL>(&db, QStringLiteral("SELECT * FROM T01Alumnos"), 3, nullptr);
    query->Open();
    Parametres().SetObject(PRM::TQuerySQL, query.get());
  }
  // Arguments 1 and 2 name the two fields a procedure reads and writes: IBAN then BIC, or
  // reference then date.
  void Arguments(const QString& first, const QString& second) {
    Parametres().AddParam(PRM::Argument(1), first);
    Parametres().AddParam(PRM::Argument(2), second);
  }
  // Calls a kept body with no sender and no arguments, since everything comes through the
  // parameters; at() throws if no body has that name.
  void Run(const QString& name) { bodies.at(name)(nullptr, {}); }
  TSQLDataSet& Student() { return *query->DataSet(); }
  // Reads the saved value through a separate data set, so changes still in the form's edit buffer
  // are not seen.
  QVariant Stored(const QString& field) {
    auto read = db.GetTSQLDataSet(QStringLiteral("SELECT %1 FROM T01Alumnos").arg(field));
    read->Open();
    return read->Fields(0).Value();
  }

  TempDir dir;
  TDataBaseZUL db;
  std::unique_ptr<TQuerySQL> query;
  std::map<QString, TZULProcedure> bodies;
  ScriptedDialogs::Scope dialogs;
};

// --- BuscarCodigoBIC ---

TEST_F(BankProceduresTest, BothBodiesArePluggedUnderTheirNames) {
  // Registration hands over exactly these two bodies and no others.
  EXPECT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies.count(QStringLiteral("BuscarCodigoBIC")), 1u);
  EXPECT_EQ(bodies.count(QStringLiteral("GeneraDatosMandato")), 1u);
}

TEST_F(BankProceduresTest, YesPutsTheRecordInEditWithTheFoundBic) {
  OpenStudent(kIban);
  Arguments(QStringLiteral("IBANT01"), QStringLiteral("BICT01"));
  dialogs->Answer(dbYes);
  Run(QStringLiteral("BuscarCodigoBIC"));

  ASSERT_EQ(dialogs->questions.size(), 1u);
  const ScriptedDialogs::Question& q = dialogs->questions[0];
  EXPECT_EQ(q.title, QStringLiteral("Luma Pro"));
  // The question uses the app title set in the fixture and shows the searched IBAN and the BIC
  // found for it.
  EXPECT_EQ(q.text, QStringLiteral("Se ha encontrado un código BIC que se corresponde con el código IBAN "
                                   "introducido.\n¿Asignar el código BIC calculado?\n\nIBAN buscado: "
                                   "ES9121000418450200051332\nCódigo BIC encontrado: CAIXESBBXXX"));
  EXPECT_EQ(q.icon, TDialogIcon::Question);
  EXPECT_EQ(q.buttons, dbYes | dbNo);
  // Yes puts the record into edit and writes the BIC only to the buffer; the saved value stays
  // null until the test posts.
  EXPECT_EQ(Student().State(), TDataSetState::dsEdit);
  EXPECT_EQ(Student().FieldByName(QStringLiteral("BICT01")).AsString(), QStringLiteral("CAIXESBBXXX"));
  EXPECT_TRUE(Var::IsNull(Stored(QStringLiteral("BICT01"))));  // saving is the person's
  Student().Post();
  EXPECT_EQ(Stored(QStringLiteral("BICT01")).toString(), QStringLiteral("CAIXESBBXXX"));
}

TEST_F(BankProceduresTest, FindsTheBicOfAnIbanTypedAsBankLettersPrintIt) {
  // Spaces, lower case and surrounding blanks are ignored by the search: the question shows the
  // compact upper-case IBAN and no notice is raised.
  for (const QString& typed :
       {QStringLiteral("ES91 2100 0418 4502 0005 1332"), QStringLiteral("  es91 2100 0418 4502 0005 1332 "),
        QStringLiteral("es9121000418450200051332")}) {
    SCOPED_TRACE(typed.toStdString());
    db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos"));
    OpenStudent(typed);
    Arguments(QStringLiteral("IBANT01"), QStringLiteral("BICT01"));
    // Questions from the previous case are cleared so that the count checks only this one.
    dialogs->questions.clear();
    dialogs->Answer(dbYes);
    Run(QStringLiteral("BuscarCodigoBIC"));
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_TRUE(dialogs->questions[0].text.endsWith(
        QStringLiteral("IBAN buscado: ES9121000418450200051332\nCódigo BIC encontrado: CAIXESBBXXX")));
    EXPECT_TRUE(dialogs->notices.empty());
    EXPECT_EQ(Student().FieldByName(QStringLiteral("BICT01")).AsString(), QStringLiteral("CAIXESBBXXX"));
    // The typed IBAN is the saving rule's to compact, not the look-up's.
    EXPECT_EQ(Student().FieldByName(QStringLiteral("IBANT01")).AsString(), typed);
  }
}

TEST_F(BankProceduresTest, NoLeavesTheRecordUntouched) {
  // A BIC already present is kept when the answer is No, and the record stays in browse.
  OpenStudent(kIban, QStringLiteral("BSCHESMMXXX"));
  Arguments(QStringLiteral("IBANT01"), QStringLiteral("BICT01"));
  dialogs->Answer(dbNo);
  Run(QStringLiteral("BuscarCodigoBIC"));
  EXPECT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(Student().State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Student().FieldByName(QStringLiteral("BICT01")).AsString(), QStringLiteral("BSCHESMMXXX"));
}

TEST_F(BankProceduresTest, NoticesWhenThereIsNothingToAssign) {
  // An empty IBAN, an entity not in the table and a foreign IBAN each give one notice, ask nothing
  // and leave the record in browse.
  const std::pair<QString, QString> cases[] = {
      {QString(), QStringLiteral("Para calcular el código BIC es necesario introducir el código IBAN")},
      {QStringLiteral("ES8099990001450000000001"),
       QStringLiteral("No se encuentra ningún código BIC asociado al código IBAN indicado.\n\n"
                      "IBAN buscado: ES8099990001450000000001")},
      {QStringLiteral("FR1420041010050500013M02606"),
       QStringLiteral("No se encuentra ningún código BIC asociado al código IBAN indicado.\n\n"
                      "IBAN buscado: FR1420041010050500013M02606")},
  };
  for (const auto& [iban, notice] : cases) {
    SCOPED_TRACE(iban.toStdString());
    db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos"));
    OpenStudent(iban);
    Arguments(QStringLiteral("IBANT01"), QStringLiteral("BICT01"));
    dialogs->notices.clear();
    Run(QStringLiteral("BuscarCodigoBIC"));
    EXPECT_EQ(dialogs->notices, QStringList{notice});
    EXPECT_TRUE(dialogs->questions.empty());
    EXPECT_EQ(Student().State(), TDataSetState::dsBrowse);
  }
}

TEST_F(BankProceduresTest, WithoutBothArgumentsOrARecordNothingHappens) {
  // A missing field name in either argument, or no calling query at all, makes either procedure
  // return without asking or noticing anything.
  for (const QString& name : {QStringLiteral("BuscarCodigoBIC"), QStringLiteral("GeneraDatosMandato")}) {
    SCOPED_TRACE(name.toStdString());
    Parametres().Clear();
    OpenStudent(kIban);
    for (const auto& [first, second] :
         {std::pair{QString(), QStringLiteral("BICT01")}, std::pair{QStringLiteral("IBANT01"), QString()},
          std::pair{QString(), QString()}}) {
      Arguments(first, second);
      Run(name);
    }
    Parametres().Clear();  // no calling query either
    Arguments(QStringLiteral("IBANT01"), QStringLiteral("BICT01"));
    Run(name);
    EXPECT_TRUE(dialogs->questions.empty());
    EXPECT_TRUE(dialogs->notices.empty());
    EXPECT_EQ(Student().State(), TDataSetState::dsBrowse);
  }
}

// When the TQuerySQL parameter is absent, the procedures take the data set itself from the DataSet
// parameter.
TEST_F(BankProceduresTest, TheCallingDataSetMayComeAsDataSet) {
  OpenStudent(kIban);
  Parametres().DeleteParam(PRM::TQuerySQL);
  Parametres().SetObject(PRM::DataSet, &Student());
  Arguments(QStringLiteral("IBANT01"), QStringLiteral("BICT01"));
  dialogs->Answer(dbYes);
  Run(QStringLiteral("BuscarCodigoBIC"));
  EXPECT_EQ(Student().FieldByName(QStringLiteral("BICT01")).AsString(), QStringLiteral("CAIXESBBXXX"));
}

// --- GeneraDatosMandato ---

TEST_F(BankProceduresTest, MandateYesSetsReferenceAndDate) {
  OpenStudent(kIban);
  Arguments(QStringLiteral("ReferenciaMandatoT01"), QStringLiteral("FechaMandatoT01"));
  dialogs->Answer(dbYes);
  Run(QStringLiteral("GeneraDatosMandato"));

  ASSERT_EQ(dialogs->questions.size(), 1u);
  const ScriptedDialogs::Question& q = dialogs->questions[0];
  EXPECT_EQ(q.title, QStringLiteral("Luma Pro"));
  // The reference and date come from the fixed clock and random source set in the fixture.
  EXPECT_EQ(q.text, QStringLiteral("¿Asignar los siguientes datos al mandato?\n\nReferencia del mandato: "
                                   "A240305140709042\nFecha del mandato: 05/03/2024"));
  EXPECT_EQ(q.icon, TDialogIcon::Question);
  EXPECT_EQ(q.buttons, dbYes | dbNo);
  EXPECT_EQ(Student().State(), TDataSetState::dsEdit);
  Student().Post();
  EXPECT_EQ(Stored(QStringLiteral("ReferenciaMandatoT01")).toString(), QStringLiteral("A240305140709042"));
  // The mandate date is saved without the clock's time of day.
  EXPECT_EQ(Var::ToDateTime(Stored(QStringLiteral("FechaMandatoT01"))), DayDate::Encode(2024, 3, 5));
}

TEST_F(BankProceduresTest, MandateNoLeavesTheRecordUntouched) {
  OpenStudent(kIban);
  Arguments(QStringLiteral("ReferenciaMandatoT01"), QStringLiteral("FechaMandatoT01"));
  dialogs->Answer(dbNo);
  Run(QStringLiteral("GeneraDatosMandato"));
  EXPECT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(Student().State(), TDataSetState::dsBrowse);
  EXPECT_TRUE(Student().FieldByName(QStringLiteral("ReferenciaMandatoT01")).IsNull());
  EXPECT_TRUE(Student().FieldByName(QStringLiteral("FechaMandatoT01")).IsNull());
}

// A record already in edit stays in edit with its pending change, and the mandate fields are added
// to that same edit.
TEST_F(BankProceduresTest, MandateWhileAlreadyEditingKeepsTheEdit) {
  OpenStudent(kIban);
  Student().Edit();
  Student().FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("Luisa"));
  Arguments(QStringLiteral("ReferenciaMandatoT01"), QStringLiteral("FechaMandatoT01"));
  dialogs->Answer(dbYes);
  Run(QStringLiteral("GeneraDatosMandato"));
  EXPECT_EQ(Student().FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Luisa"));
  EXPECT_EQ(Student().FieldByName(QStringLiteral("ReferenciaMandatoT01")).AsString(),
            QStringLiteral("A240305140709042"));
}

}  // namespace
