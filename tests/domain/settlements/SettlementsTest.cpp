// Settlements: enrolments counted per course at the end of a period, the proposed
// period and months, the monthly blocks, and the line and total rules of the forms.
#include <gtest/gtest.h>

#include "domain/dispatch/DataObjects.h"
#include "domain/settlements/SettlementForm.h"
#include "domain/settlements/Settlements.h"
#include "platform/core/Variants.h"
#include "platform/zul/TField.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/ConceptsFixture.h"

namespace {

// Every date in these tests is built through DayDate::Encode, so the expected days and the days
// the settlement code stores are made the same way and compare exactly.
TDateTime Day(int y, int m, int d) { return DayDate::Encode(y, m, d); }

// Adds to ConceptsFixture the helpers these tests share: pricing a course, setting an enrolment's
// span, and reading back a settlement's lines, total and header fields; `db` and `centre` come
// from the base fixture.
class SettlementsTest : public ConceptsFixture {
protected:
  // A course with its collaboration amount and one group.
  int PricedGroup(const QString& code, const char* price) {
    // The price goes into the UPDATE as the decimal text it was given, such as "0.125", so no
    // binary floating-point value stands between the test's figure and the stored amount.
    const int course = Course(centre, code);
    db.ExecuteSQL(QStringLiteral("UPDATE T03Cursos SET ImporteColabT03=") + QString::fromLatin1(price) +
                  QStringLiteral(" WHERE IDCursoT03=") + QString::number(course));
    return Group(centre, course, code);
  }
  // An enrolment of the group from `start` until `leaving` (0: still enrolled).
  void Enrol(int group, TDateTime start, TDateTime leaving = 0) {
    const int enrolment = Enrolment(centre, group, Student(centre));
    // A leaving day of 0 or less is stored as NULL, the form these tests use for an enrolment that
    // is still open.
    db.ExecuteSQL(
        QStringLiteral("UPDATE T02Matriculas SET FechaAltaT02=%1, FechaBajaT02=%2 WHERE IDMatriculaT02=%3")
            .arg(start)
            .arg(leaving > 0 ? QString::number(leaving) : QStringLiteral("NULL"))
            .arg(enrolment));
  }
  // Lines come back in the order they were inserted, by line id, each as
  // "code|description|units|price|amount" with the numbers formatted by Amount, so a whole
  // settlement is compared as one list of strings.
  QStringList Lines(int settlement) {
    QStringList lines;
    auto rows = db.GetTSQLDataSet(
        QStringLiteral(
            "SELECT CodigoT28, DescripcionT28, UnidadesT28, PrecioUnitarioT28, ImporteLineaT28 FROM "
            "T28LiquidacionesCue WHERE IDLiquidacionCabT28=%1 ORDER BY IDLiquidacionCueT28")
            .arg(settlement));
    rows->Open();
    for (rows->First(); !rows->Eof(); rows->Next()) {
      lines << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(rows->Fields(0).AsString(), rows->Fields(1).AsString(),
                        Amount(rows->Fields(2).Value()), Amount(rows->Fields(3).Value()),
                        Amount(rows->Fields(4).Value()));
    }
    return lines;
  }
  QString Total(int settlement) {
    return Amount(Field(QStringLiteral("T27LiquidacionesCab"), QStringLiteral("ImporteLiquidadoT27"),
                        QStringLiteral("IDLiquidacionCabT27"), settlement));
  }
  QVariant Header(int settlement, const char* field) {
    return Field(QStringLiteral("T27LiquidacionesCab"), QString::fromLatin1(field),
                 QStringLiteral("IDLiquidacionCabT27"), settlement);
  }
};

// An enrolment counts when it started on or before the period's final day and either has no
// leaving day or left after that day; leaving on the final day itself does not count.
TEST_F(SettlementsTest, CountsTheEnrolmentsActiveOnTheFinalDayOfEachCourse) {
  const TDateTime first = Day(2014, 2, 1), last = Day(2014, 2, 28);
  const int counted = PricedGroup(QStringLiteral("A"), "0.125");
  Enrol(counted, Day(2013, 9, 1));                    // still enrolled
  Enrol(counted, last);                               // started on the final day
  Enrol(counted, Day(2014, 1, 10), Day(2014, 3, 1));  // left after it
  Enrol(counted, Day(2014, 3, 1));                    // started after it: not counted
  Enrol(counted, Day(2013, 9, 1), last);              // left on it: not counted
  Enrol(counted, Day(2013, 9, 1), Day(2014, 2, 10));  // left within the period: not counted
  const int free = PricedGroup(QStringLiteral("B"), "0");
  Enrol(free, Day(2013, 9, 1));
  const int empty = PricedGroup(QStringLiteral("C"), "50");
  Enrol(empty, Day(2013, 9, 1), Day(2013, 12, 31));
  // A second centre exists so the header's code and name must be those of the centre asked for.
  Centre(QStringLiteral("OTRO"));

  // The final day is passed before the initial one, as the reversed-period test confirms; the
  // settlement date carries half a day more, and the header is expected to keep only the day.
  const int settlement = Settlements::GeneraLiquidacion(db, centre, -1, last, first, Day(2014, 3, 15) + 0.5,
                                                        QString(), QStringLiteral("Febrero"));
  // A counts three enrolments at 0.125, which is 0.375 and rounds to 0.38; B, priced at 0, still
  // gets a line; C has nobody enrolled on the final day and gets no line.
  EXPECT_EQ(Lines(settlement),
            (QStringList{QStringLiteral("A|Curso A|3|0.125|0.38"), QStringLiteral("B|Curso B|1|0|0")}));
  EXPECT_EQ(Total(settlement), QStringLiteral("0.38"));
  EXPECT_EQ(Header(settlement, "NLiquidacionT27").toInt(), 1);
  EXPECT_EQ(Header(settlement, "CodigoT27").toString(), QStringLiteral("C1"));
  EXPECT_EQ(Header(settlement, "NombreT27").toString(), QStringLiteral("Centro C1"));
  EXPECT_EQ(Header(settlement, "DescrLiquidacionT27").toString(), QStringLiteral("Febrero"));
  EXPECT_EQ(Var::ToDateTime(Header(settlement, "FechaLiquidacionT27")), Day(2014, 3, 15));

  // The next settlement of the centre takes the next number.
  const int next = Settlements::GeneraLiquidacion(db, centre, 0, last, first, last, QString(), QString());
  EXPECT_EQ(Header(next, "NLiquidacionT27").toInt(), 2);
}

// Each refusal must leave no header and no line; the second call has its period the right way
// round, so only the unknown centre, 99 ids past the fixture's, can cause it.
TEST_F(SettlementsTest, AReversedPeriodOrAMissingCentreLeavesNothingBehind) {
  Enrol(PricedGroup(QStringLiteral("A"), "10"), Day(2013, 9, 1));
  EXPECT_EQ(MessageOf([&] {
              Settlements::GeneraLiquidacion(db, centre, -1, Day(2014, 2, 1), Day(2014, 2, 28),
                                             Day(2014, 3, 1), QString(), QString());
            }),
            Settlements::ReversedPeriodMessage());
  EXPECT_EQ(MessageOf([&] {
              Settlements::GeneraLiquidacion(db, centre + 99, -1, Day(2014, 2, 28), Day(2014, 2, 1),
                                             Day(2014, 3, 1), QString(), QString());
            }),
            QStringLiteral("No existe ningún centro con IDCentro: %1").arg(centre + 99));
  EXPECT_EQ(Count(QStringLiteral("T27LiquidacionesCab")), 0);
  EXPECT_EQ(Count(QStringLiteral("T28LiquidacionesCue")), 0);
}

// For each form date the proposed period is the whole previous month, across a year end and into a
// leap-year February, and the twelve listed months run from the date's own month back eleven
// months.
TEST_F(SettlementsTest, TheFormProposesThePreviousMonthAndTwelveMonthsBackwards) {
  struct Case {
    TDateTime date, initial, final;
    const char* firstMonth;
    const char* lastMonth;
  };
  const Case cases[] = {
      {Day(2014, 3, 15), Day(2014, 2, 1), Day(2014, 2, 28), "2014     03", "2013     04"},
      {Day(2016, 1, 31), Day(2015, 12, 1), Day(2015, 12, 31), "2016     01", "2015     02"},
      {Day(2016, 3, 1), Day(2016, 2, 1), Day(2016, 2, 29), "2016     03", "2015     04"},
  };
  TSettlementForm form(db);
  for (const Case& c : cases) {
    SCOPED_TRACE(DayDate::ToDisplayString(c.date).toStdString());
    // A month is checked before each new date, so the all-unchecked expectation below shows that
    // setting the date clears earlier checks.
    form.SetChecked(0, true);
    form.SetDate(c.date);
    EXPECT_EQ(form.Initial(), c.initial);
    EXPECT_EQ(form.Final(), c.final);
    ASSERT_EQ(form.Months().size(), 12u);
    // Each entry is 22 characters long and its text from position 11 holds the year and the month,
    // which is what these checks compare.
    EXPECT_EQ(form.Months().front().text.mid(11), QString::fromLatin1(c.firstMonth));
    EXPECT_EQ(form.Months().back().text.mid(11), QString::fromLatin1(c.lastMonth));
    for (const TSettlementMonth& month : form.Months()) {
      EXPECT_EQ(month.text.size(), 22);
      EXPECT_FALSE(month.checked);
    }
  }
}

// Each month counts on its own final day: March and February see the open enrolment and the one
// started in February; January sees the open one and the one that left in February. So each line
// is 2 × 10 = 20 and the total 60.
TEST_F(SettlementsTest, CheckedMonthsGoToOneSettlementEachWithItsPrefix) {
  const int group = PricedGroup(QStringLiteral("A"), "10");
  Enrol(group, Day(2013, 9, 1));
  Enrol(group, Day(2014, 2, 10));
  Enrol(group, Day(2013, 9, 1), Day(2014, 2, 5));
  TSettlementForm form(db);
  form.SetDate(Day(2014, 3, 15));
  form.SetMonthly(true);
  // A 60-character description is given so the header check can show it cut to 50.
  form.SetDescription(QString(60, QLatin1Char('d')));
  for (int i : {0, 1, 2}) form.SetChecked(i, true);  // March, February and January 2014
  const int settlement = form.Aceptar();
  EXPECT_EQ(Count(QStringLiteral("T27LiquidacionesCab")), 1);
  EXPECT_EQ(Lines(settlement), (QStringList{QStringLiteral("A|2014/03 Curso A|2|10|20"),
                                            QStringLiteral("A|2014/02 Curso A|2|10|20"),
                                            QStringLiteral("A|2014/01 Curso A|2|10|20")}));
  EXPECT_EQ(Total(settlement), QStringLiteral("60"));
  EXPECT_EQ(Header(settlement, "DescrLiquidacionT27").toString().size(), 50);
}

// The trigger refuses only January's line, the third month processed; the form reports an error,
// yet the header and the March and February lines already inserted stay, and the total covers only
// them.
TEST_F(SettlementsTest, AMonthThatFailsKeepsTheMonthsAddedBeforeIt) {
  Enrol(PricedGroup(QStringLiteral("A"), "10"), Day(2013, 9, 1));
  db.ExecuteNativeSQL(
      QStringLiteral("CREATE TEMP TRIGGER NoJanuary BEFORE INSERT ON T28LiquidacionesCue WHEN "
                     "NEW.DescripcionT28 LIKE '2014/01%' BEGIN SELECT RAISE(ABORT, 'enero'); END"));
  TSettlementForm form(db);
  form.SetDate(Day(2014, 3, 15));
  form.SetMonthly(true);
  for (int i : {0, 1, 2}) form.SetChecked(i, true);
  EXPECT_FALSE(MessageOf([&] { form.Aceptar(); }).isEmpty());
  const int settlement =
      Scalar(QStringLiteral("SELECT IDLiquidacionCabT27 FROM T27LiquidacionesCab")).toInt();
  EXPECT_EQ(Lines(settlement), (QStringList{QStringLiteral("A|2014/03 Curso A|1|10|10"),
                                            QStringLiteral("A|2014/02 Curso A|1|10|10")}));
  EXPECT_EQ(Total(settlement), QStringLiteral("20"));
}

// With the monthly option and no month checked the form refuses before writing any header;
// switching to the period option settles the proposed period in a single line.
TEST_F(SettlementsTest, NoMonthCheckedIsRefusedAndThePeriodOptionGeneratesOne) {
  Enrol(PricedGroup(QStringLiteral("A"), "10"), Day(2013, 9, 1));
  TSettlementForm form(db);
  form.SetDate(Day(2014, 3, 15));
  form.SetMonthly(true);
  EXPECT_EQ(MessageOf([&] { form.Aceptar(); }), TSettlementForm::NoMonthMessage());
  EXPECT_EQ(Count(QStringLiteral("T27LiquidacionesCab")), 0);
  form.SetMonthly(false);
  EXPECT_EQ(Lines(form.Aceptar()), QStringList{QStringLiteral("A|Curso A|1|10|10")});
}

// The lines form works out ImporteLineaT28 while the row is still being edited, before Post;
// posting then brings the header total in line, and deleting the line brings that total back to 0.
TEST_F(SettlementsTest, TheLinesFormKeepsTheLineAmountAndTheTotal) {
  const int settlement = Settlement(centre, 1);
  auto lines = OpenQuery(QStringLiteral("SELECT * FROM T28LiquidacionesCue WHERE IDLiquidacionCabT28=") +
                             QString::number(settlement),
                         DataObjects::kLineasLiquidacion);
  TSQLDataSet& line = *lines->DataSet();
  line.First();
  line.Edit();
  Set(line, {{"PrecioUnitarioT28", MoneyValue("0.125")}, {"UnidadesT28", MoneyValue("3")}});
  EXPECT_EQ(Amount(line.FieldByName(QStringLiteral("ImporteLineaT28")).Value()), QStringLiteral("0.38"));
  line.Post();
  EXPECT_EQ(Total(settlement), QStringLiteral("0.38"));
  line.Delete();
  EXPECT_EQ(Total(settlement), QStringLiteral("0"));
}

// Deleting a header through the settlements data object also removes its lines, leaving both
// tables empty.
TEST_F(SettlementsTest, DeletingAHeaderTakesItsLines) {
  Settlement(centre, 1);
  auto headers = OpenQuery(QStringLiteral("SELECT * FROM T27LiquidacionesCab"), DataObjects::kLiquidaciones);
  headers->DataSet()->Delete();
  EXPECT_EQ(Count(QStringLiteral("T27LiquidacionesCab")), 0);
  EXPECT_EQ(Count(QStringLiteral("T28LiquidacionesCue")), 0);
}

// Rounding to four decimals first changes the result: 0.0099 × 0.5 is 0.00495, which becomes
// 0.0050 and then 0.01, where rounding straight to cents would give 0; 0.0049 stays 0.0049 and
// rounds to 0. Halves move away from zero, so -0.375 gives -0.38.
TEST_F(SettlementsTest, LineAmountsRoundToFourDecimalsThenToCents) {
  struct Case {
    const char* price;
    const char* units;
    const char* amount;
  };
  const Case cases[] = {{"0.125", "3", "0.38"},
                        {"-0.125", "3", "-0.38"},
                        {"0.0099", "0.5", "0.01"},
                        {"10", "2.5", "25"},
                        {"0.0049", "1", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(Settlements::ImporteLinea(Currency::Parse(QString::fromLatin1(c.price)),
                                        Currency::Parse(QString::fromLatin1(c.units)))
                  .ToString(),
              QString::fromLatin1(c.amount));
  }
}

}  // namespace
