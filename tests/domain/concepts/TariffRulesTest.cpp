// Tariffs and the amounts of the concept form: choosing a tariff or typing an
// amount works out the others, a tariff's prices follow each other and reach the
// concepts that use it, and deleting a tariff takes its concepts after asking.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/ConceptsFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using Fields = std::vector<std::pair<const char*, QVariant>>;

// Every test starts from the fixture's centre with one enrolment, whose group and course are made
// for it. The concepts below attach to that enrolment's ID.
class TariffRulesTest : public ConceptsFixture {
protected:
  TariffRulesTest() { enrolment = Enrolment(centre, Group(centre, Course(centre)), Student(centre)); }

  // The amounts of the record as "price/base/VAT/discount/total".
  static QString Amounts(TSQLDataSet& record) {
    // Joins the five amount fields through Amount in a fixed order. One string comparison then
    // checks a whole record, and a failure shows every field at once.
    QStringList parts;
    for (const char* field :
         {"ImporteBaseT14", "BaseImponibleT14", "TPCIvaT14", "TPCDtoT14", "ImporteIvaIncluidoT14"})
      parts << Amount(record.FieldByName(QString::fromLatin1(field)).Value());
    return parts.join(QLatin1Char('/'));
  }

  // Holds the scripted answers and the record of questions for the tests that post or delete
  // tariffs. Each case clears the questions and queues its answer before it acts.
  ScriptedDialogs::Scope dialogs;
  int enrolment = 0;
};

// Fields typed in order on a new enrolment concept (one unit, no discount, 21 %).
TEST_F(TariffRulesTest, TheFormWorksOutTheAmountsFromTheFieldTyped) {
  // Each tariff is given as price, VAT and total. The second one's total of 40 is not exactly its
  // price with 21 % added, so the second case shows that the tariff's own total is kept rather
  // than worked out again.
  const int tariff = Tariff(centre, QStringLiteral("100"), QStringLiteral("21"), QStringLiteral("121"));
  const int rounded = Tariff(centre, QStringLiteral("33.0579"), QStringLiteral("21"), QStringLiteral("40"));
  struct Case {
    const char* what;
    Fields typed;
    const char* amounts;  // price/base/VAT/discount/total
  };
  // Worked through: two units of 100 give a base of 200, or 242 with VAT. A total of 110 gives a
  // base of 110 / 1.21 = 90.9091 and a discount of (100 − 90.9091) / 100 = 9.09 %. A price of 50
  // less 10 % is 45, or 54.45 with VAT. A base of 100 over four units gives a price of 25. A total
  // of 60.5 without a tariff gives back 50 as base and price.
  const Case cases[] = {
      {"a tariff for one unit keeps its total", {{"IDTarifaPreciosT14", tariff}}, "100/100/21/0/121"},
      {"a tariff whose total is not the price's keeps the total",
       {{"IDTarifaPreciosT14", rounded}},
       "33.0579/33.0579/21/0/40"},
      {"a tariff for two units",
       {{"UnidadesT14", MoneyValue("2")}, {"IDTarifaPreciosT14", tariff}},
       "100/200/21/0/242"},
      {"a total of 110 with a tariff gives a discount",
       {{"IDTarifaPreciosT14", tariff}, {"ImporteIvaIncluidoT14", MoneyValue("110")}},
       "100/90.9091/21/9.09/110"},
      {"a price with a discount",
       {{"ImporteBaseT14", MoneyValue("50")}, {"TPCDtoT14", MoneyValue("10")}},
       "50/45/21/10/54.45"},
      {"a base",
       {{"UnidadesT14", MoneyValue("4")}, {"BaseImponibleT14", MoneyValue("100")}},
       "25/100/21/0/121"},
      {"a total without a tariff", {{"ImporteIvaIncluidoT14", MoneyValue("60.5")}}, "50/50/21/0/60.5"},
      {"a field that is no amount",
       {{"ImporteBaseT14", MoneyValue("10")}, {"ConceptoT14", QStringLiteral("Libro")}},
       "10/10/21/0/12.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto query = OpenConcept(0);
    TSQLDataSet& record = *query->DataSet();
    record.Append();
    Set(record, {{"IDCentroT14", centre}, {"IDMatriculaT14", enrolment}});
    // The 21 % rate goes in with controls disabled, so it is in place as the starting state and is
    // not one of the fields the case types. The order of the typed fields then decides which
    // amounts are worked out.
    record.DisableControls();
    record.FieldByName(QStringLiteral("TPCIvaT14")).SetValue(MoneyValue("21"));
    record.EnableControls();
    Set(record, c.typed);
    EXPECT_EQ(Amounts(record), QString::fromLatin1(c.amounts));
    // Cancel drops the appended record, so nothing is posted and every case begins from a new one.
    record.Cancel();
  }
}

// The tariff starts at zero prices. Whichever of the two prices is typed last drives the other
// one, and a new VAT rate works out the price with VAT again from the one without it: 121 gives
// 100, then 50 gives 60.5, then a rate of 0 gives 50.
TEST_F(TariffRulesTest, ATariffsPricesWithAndWithoutVatFollowEachOther) {
  const int tariff = Tariff(centre, QStringLiteral("0"), QStringLiteral("21"), QStringLiteral("0"));
  auto query = OpenTariff(tariff);
  TSQLDataSet& record = *query->DataSet();
  record.Edit();
  auto field = [&record](const char* name) {
    return Amount(record.FieldByName(QString::fromLatin1(name)).Value());
  };
  Set(record, {{"ImporteConIVAT07", MoneyValue("121")}});
  EXPECT_EQ(field("ImporteSinIVAT07"), QStringLiteral("100"));
  Set(record, {{"ImporteSinIVAT07", MoneyValue("50")}});
  EXPECT_EQ(field("ImporteConIVAT07"), QStringLiteral("60.5"));
  Set(record, {{"TPCIvaT07", MoneyValue("0")}});
  EXPECT_EQ(field("ImporteConIVAT07"), QStringLiteral("50"));
}

// A new price reaches the concepts of the tariff (each with its units and discount)
// and their inherited copies, once the person agrees; without agreeing nothing is
// saved.
TEST_F(TariffRulesTest, ANewPriceReachesTheConceptsOfTheTariffWhenAccepted) {
  const int tariff = Tariff(centre, QStringLiteral("100"), QStringLiteral("21"), QStringLiteral("121"));
  const int course = Course(centre, QStringLiteral("T"));
  // This enrolment belongs to the new course, so it holds the inherited copy of the course's
  // concept, which is looked up after the loop.
  const int inCourse = Enrolment(centre, Group(centre, course, QStringLiteral("T1")), Student(centre));
  const int own = PostConcept({{"IDMatriculaT14", enrolment},
                               {"IDTarifaPreciosT14", tariff},
                               {"UnidadesT14", MoneyValue("2")},
                               {"TPCDtoT14", MoneyValue("10")}});
  const int parent = PostConcept({{"IDCursoT14", course}, {"IDTarifaPreciosT14", tariff}});
  // No concept uses this tariff, so changing it is saved without a question.
  const int unused = Tariff(centre, QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("1.21"));

  struct Case {
    const char* what;
    int tariff;
    TDialogButton answer;  // dbNone: no question
    bool saved;
  };
  // The cases run in order. The refused post throws EAbort and saves nothing, so the amounts
  // checked after the loop come only from the accepted case.
  const Case cases[] = {{"refused", tariff, dbNo, false},
                        {"accepted", tariff, dbYes, true},
                        {"a tariff no concept uses", unused, dbNone, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->questions.clear();
    // With dbNone no answer is queued, and the assertion below then requires that no question was
    // asked at all.
    if (c.answer != dbNone) dialogs->Answer(c.answer);
    auto query = OpenTariff(c.tariff);
    TSQLDataSet& record = *query->DataSet();
    record.Edit();
    Set(record, {{"ImporteSinIVAT07", MoneyValue("50")}});
    if (c.saved) {
      record.Post();
    } else {
      EXPECT_THROW(record.Post(), EAbort);
    }
    ASSERT_EQ(dialogs->questions.size(), c.answer != dbNone ? 1u : 0u);
    if (c.answer != dbNone) {
      EXPECT_EQ(dialogs->questions[0].text,
                QStringLiteral(
                    "Esta tarifa se aplica a algunos cursos o matrículas\n\nSi modifica los importes de la "
                    "tarifa se modifican\nautomáticamente los importes en los cursos y "
                    "matrículas\n\n¿Continuar?"));
      EXPECT_EQ(dialogs->questions[0].icon, TDialogIcon::Information);
    }
  }
  // 50 × 2 less 10 % = 90 (108.9 with VAT); the course's copy: 50 (60.5).
  const int copy = Scalar(QStringLiteral("SELECT IDConceptoMatriculaT14 FROM T14ConceptosMatricula WHERE "
                                         "IDMatriculaT14=%1")
                              .arg(inCourse))
                       .toInt();
  for (const auto& [key, base, total] :
       {std::tuple{own, "90", "108.9"}, std::tuple{parent, "50", "60.5"}, std::tuple{copy, "50", "60.5"}}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Amount(ConceptField(key, "ImporteBaseT14")), QStringLiteral("50"));
    EXPECT_EQ(Amount(ConceptField(key, "BaseImponibleT14")), QString::fromLatin1(base));
    EXPECT_EQ(Amount(ConceptField(key, "ImporteIvaIncluidoT14")), QString::fromLatin1(total));
  }
}

TEST_F(TariffRulesTest, DeletingATariffInUseAsksWithNoAsDefaultAndTakesItsConcepts) {
  const int tariff = Tariff(centre, QStringLiteral("100"), QStringLiteral("21"), QStringLiteral("121"));
  // Only the first concept uses the tariff. The second must outlive the deletion, which the final
  // count of 1 checks.
  PostConcept({{"IDMatriculaT14", enrolment}, {"IDTarifaPreciosT14", tariff}});
  PostConcept({{"IDMatriculaT14", enrolment}});
  // No comes first. The refused delete throws EAbort and keeps the tariff, so the same tariff can
  // be opened again for the accepted delete.
  for (const TDialogButton answer : {dbNo, dbYes}) {
    SCOPED_TRACE(answer);
    dialogs->questions.clear();
    dialogs->Answer(answer);
    auto query = OpenTariff(tariff);
    if (answer == dbNo) {
      EXPECT_THROW(query->DataSet()->Delete(), EAbort);
    } else {
      query->DataSet()->Delete();
    }
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0].defaultButton, dbNo);
    EXPECT_EQ(dialogs->questions[0].icon, TDialogIcon::Question);
  }
  EXPECT_EQ(Count(QStringLiteral("T07TarifasPrecios")), 0);
  EXPECT_EQ(Count(QStringLiteral("T14ConceptosMatricula")), 1);
}

TEST_F(TariffRulesTest, ATariffAtAVatRateOfNoVatTypeIsRefused) {
  const int tariff = Tariff(centre, QStringLiteral("100"), QStringLiteral("21"), QStringLiteral("121"));
  auto query = OpenTariff(tariff);
  TSQLDataSet& record = *query->DataSet();
  record.Edit();
  // The rate of 4 is refused only at Post, with the same message ExigeIVAValido gives in
  // VatRatesTest. A post that succeeds ends the test through FAIL.
  Set(record, {{"TPCIvaT07", MoneyValue("4")}});
  try {
    record.Post();
    FAIL() << "saved";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Atención:\nEl TIPO DE IVA que ha indicado : 4\nno es válido, revise y "
                             "coloque un valor válido."));
  }
}

}  // namespace
