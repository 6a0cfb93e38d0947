/*
 * Checks that DemoSchool::Fill fills an empty database with a whole school, and that its summary
 * counts, bank data, invoices, remittance and return agree with what the tables hold. It also
 * checks that the same options give the same school in two databases, and that bad options or a
 * database that already has data are refused. Each test calls Fill on the fixture's database;
 * SameSeedSameSchool also calls it on a second database it creates. The tables are then read back
 * through Rows, Count and Scalar.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "domain/banking/BicCodes.h"
#include "domain/banking/Iban.h"
#include "domain/demo/DemoSchool.h"
#include "domain/records/CurrentCentre.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "schema/MasterDatabase.h"
#include "tests/domain/RulesFixture.h"

namespace {

class DemoSchoolTest : public RulesFixture {
protected:
  // Every row of the query, its fields joined by "|".
  QStringList Rows(const QString& sql) { return Rows(db, sql); }
  // Static so that it can read a database other than the fixture's. Each row is its fields' text
  // joined by '|', which the tests either split again by position or compare as a list.
  static QStringList Rows(TDataBaseZUL& from, const QString& sql) {
    auto rows = from.GetTSQLDataSet(sql);
    rows->Open();
    QStringList lines;
    for (rows->First(); !rows->Eof(); rows->Next()) {
      QStringList values;
      for (int i = 0; i < rows->FieldCount(); ++i) values << rows->Fields(i).AsString();
      lines << values.join(QLatin1Char('|'));
    }
    return lines;
  }
  // Only converts Scalar's result to an int, so it also reads a single ID or a stored number, not
  // just a COUNT.
  int Count(const QString& sql) { return Scalar(sql).toInt(); }
};

TEST_F(DemoSchoolTest, DefaultSchoolHasEveryKindOfRecord) {
  const TDemoSummary s = DemoSchool::Fill(db);
  EXPECT_EQ(s.centres, 2);
  EXPECT_EQ(s.courses, 6);
  EXPECT_EQ(s.groups, 12);
  EXPECT_EQ(s.teachers, 6);
  EXPECT_EQ(s.students, 40);
  // Each student has at least one enrolment. With the default three months, each enrolment gets
  // three invoices. Each returned invoice adds one more, which is the pending copy that
  // OneRemittanceAndOneReturn finds.
  EXPECT_GE(s.enrolments, 40);
  // One invoice per enrolment and month (three months), none without lines.
  EXPECT_EQ(s.invoices, 3 * s.enrolments + s.returned);
  // Besides finding no invoice without lines, the checks below expect every group to have its
  // timetable and teacher, and two inherited concepts per enrolment, one from its course and one
  // from its group. They also expect the current centre to be the one with the lowest ID.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE IDFacturaCabT15 NOT IN "
                                 "(SELECT IDFacturaCabT16 FROM T16FacturasCue)")),
            0);
  // Every group has its timetable and teacher.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM T05Grupos WHERE IDProfesorT05 Is Null OR "
                           "DescrHorarioT05 Is Null OR (LunesMHIT05 Is Null AND MartesTHIT05 Is Null)")),
      0);
  // Enrolments carry the inherited course and group concepts.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM T14ConceptosMatricula WHERE IDMatriculaT14 Is Not Null "
                           "AND IDConcMatrPadreT14 Is Not Null")),
      2 * s.enrolments);
  // The school opens in its first centre.
  EXPECT_EQ(CurrentCentre::CentroActual(), Count(QStringLiteral("SELECT MIN(IDCentroT20) FROM T20Centros")));
}

TEST_F(DemoSchoolTest, AccountsAndMandatesAreValid) {
  DemoSchool::Fill(db, {.students = 12});
  const QStringList rows = Rows(QStringLiteral(
      "SELECT IBANT01, BICT01, CCCNombreTitularT01, ReferenciaMandatoT01, FechaMandatoT01 FROM T01Alumnos"));
  ASSERT_EQ(rows.size(), 12);
  QStringList mandates;
  for (const QString& row : rows) {
    const QStringList f = row.split(QLatin1Char('|'));
    SCOPED_TRACE(row.toStdString());
    EXPECT_EQ(CompruebaIBAN(f.at(0), false), QString());
    EXPECT_TRUE(f.at(0).startsWith(QStringLiteral("ES")));
    // The BIC must be the one found for the bank entity taken out of that IBAN.
    EXPECT_EQ(f.at(1), BuscaBICEntidad(EntidadDeIBAN(f.at(0))));
    EXPECT_FALSE(f.at(2).isEmpty());
    EXPECT_FALSE(f.at(4).isEmpty());
    mandates << f.at(3);
  }
  // After duplicates are removed there are still 12 references, so every student has a mandate
  // reference of its own.
  mandates.removeDuplicates();
  EXPECT_EQ(mandates.size(), 12);
  // The payment form with UsaNorma19T17 set must hold a valid IBAN too.
  EXPECT_EQ(
      CompruebaIBAN(
          Scalar(QStringLiteral("SELECT IBANT17 FROM T17FormasCobro WHERE UsaNorma19T17")).toString(), false),
      QString());
}

TEST_F(DemoSchoolTest, InvoicesBalance) {
  DemoSchool::Fill(db, {.students = 12});
  // Header totals are the sum of their lines, and bases plus VAT make the total.
  EXPECT_EQ(
      Rows(QStringLiteral(
          "SELECT IDFacturaCabT15 FROM T15FacturasCab WHERE Abs(ImporteTotalT15 - (SELECT "
          "Sum(ImporteIvaIncluidoT16) FROM T16FacturasCue WHERE IDFacturaCabT16=IDFacturaCabT15)) > 0.005 "
          "OR Abs(ImporteBasesImponiblesT15 + ImporteIvasT15 - ImporteTotalT15) > 0.005")),
      QStringList());
  // Material at 21 % in September only; the monthly fee exempt.
  EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT TPCIvaT16 FROM T16FacturasCue ORDER BY TPCIvaT16")),
            (QStringList{QStringLiteral("0"), QStringLiteral("21")}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE NumeroT15 Is Null")), 0);
}

TEST_F(DemoSchoolTest, OneRemittanceAndOneReturn) {
  const TDemoSummary s = DemoSchool::Fill(db, {.students = 12});
  EXPECT_EQ(s.remittances, 1);
  EXPECT_EQ(s.returned, 1);
  const int remittance = Count(QStringLiteral("SELECT IDNorma19T30 FROM T30Remesas"));
  const int debits = Count(QStringLiteral("SELECT NumeroAdeudosT30 FROM T30Remesas"));
  EXPECT_GT(debits, 0);
  // The invoices linked to the remittance through IDNorma19T15 are exactly its debits, no more and
  // no fewer.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE IDNorma19T15=%1").arg(remittance)),
      debits);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT ContenidoT30 FROM T30Remesas"))
                  .toString()
                  .contains(QStringLiteral("pain.008.001.02")));
  // The returned invoice was in the remittance, and its pending copy waits for review.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE DevueltaT15 AND IDNorma19T15=%1")
                      .arg(remittance)),
            1);
  // Exactly one invoice waits for review unpaid: the copy made for the returned one.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE PteRevisarT15 AND NOT CobradaT15")), 1);
  // Something is left to try: the second centre's last direct debits are pending.
  EXPECT_GT(s.pending, 1);
}

TEST_F(DemoSchoolTest, SameSeedSameSchool) {
  const QString people = QStringLiteral(
      "SELECT NombreCompletoT01, IBANT01, ReferenciaMandatoT01 FROM T01Alumnos ORDER BY IDAlumnoT01");
  const QString invoices = QStringLiteral(
      "SELECT NumeroT15, IDAlumnoT15, ImporteTotalT15 FROM T15FacturasCab ORDER BY IDFacturaCabT15");
  DemoSchool::Fill(db, {.students = 6});
  const QStringList first = Rows(people) + Rows(invoices);

  // A second database in the fixture's directory gets the schema and the same options. Equal rows
  // show that the school depends only on its options.
  TDataBaseZUL second;
  second.Create(dir.File(QStringLiteral("otra.mdb")));
  CreateSchema(second);
  DemoSchool::Fill(second, {.students = 6});
  EXPECT_EQ(Rows(second, people) + Rows(second, invoices), first);
  // Six student rows plus one per invoice, so both queries contributed their rows.
  EXPECT_EQ(first.size(), 6 + Count(QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab")));
}

TEST_F(DemoSchoolTest, Refusals) {
  struct TCase {
    TDemoOptions options;
    const char* message;
  };
  const TCase cases[] = {
      {{.students = 1}, "El número de alumnos de la demostración ha de estar entre 2 y 5000"},
      {{.students = 5001}, "El número de alumnos de la demostración ha de estar entre 2 y 5000"},
      {{.months = 0}, "Los meses facturados de la demostración han de estar entre 1 y 10"},
  };
  for (const TCase& c : cases) {
    try {
      DemoSchool::Fill(db, c.options);
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      // fromUtf8 is needed because the expected messages hold accented letters. The same text is
      // what ADD_FAILURE reports when a bad option is accepted.
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
  }
  // A school is never mixed into another one's data.
  DemoSchool::Fill(db, {.students = 2, .months = 1});
  // The valid fill above makes this second fill meet a database that already has data. It must
  // refuse without adding anything, so the two students stay two.
  try {
    DemoSchool::Fill(db, {.students = 2, .months = 1});
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("La base de datos ya tiene datos")));
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM T01Alumnos")), 2);
}

}  // namespace
