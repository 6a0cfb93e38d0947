/*
 * Checks the four ConceptAmounts recalculations against stored results, and checks that
 * ExactAmount keeps intermediate results exact and rounds only once at the end. Price, units,
 * discount, VAT rate, base, VAT and total travel together as one value. Each case names the member
 * function to run; the test calls it through a member pointer and compares all seven amounts at
 * once. Dialog notices are captured, so a calculation that must explain a refusal can be checked
 * as well as one that must stay silent.
 */
#include <gtest/gtest.h>

#include "domain/concepts/ConceptAmounts.h"
#include "domain/dispatch/ExactAmount.h"
#include "platform/core/Exceptions.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Parsing from text keeps decimals like 10.0005 exact instead of passing them through a double.
Currency C(const char* text) { return Currency::Parse(QString::fromLatin1(text)); }

// p, u, d, v, bi, iva, t
ConceptAmounts A(const char* p, const char* u, const char* d, const char* v, const char* bi, const char* iva,
                 const char* t) {
  // Brace initialisation follows the member order, so the arguments of A must stay in the order p,
  // u, d, v, bi, iva, t.
  return {C(p), C(u), C(d), C(v), C(bi), C(iva), C(t)};
}

// Comparing one string of all seven amounts makes a failure show every field, not just the first
// that differs.
QString Show(const ConceptAmounts& a) {
  return QStringLiteral("p=%1 u=%2 d=%3 v=%4 bi=%5 iva=%6 t=%7")
      .arg(a.p.ToString(), a.u.ToString(), a.d.ToString(), a.v.ToString(), a.bi.ToString(), a.iva.ToString(),
           a.t.ToString());
}

using Calculation = void (ConceptAmounts::*)();

struct Case {
  const char* name;
  Calculation calculation;
  ConceptAmounts before;
  ConceptAmounts after;
};

// The cases pin the rounding. From the price, the base p × u × (1 - d/100) is rounded once to four
// decimals with ties to even, so 10.0005 × 0.5 = 5.00025 gives 5.0002. The VAT is rounded to two
// decimals with halves away from zero, and so is the total. From the total, 100 at 21 % gives a
// base of 100 / 1.21 = 82.6446. A discount is derived from the base: 90.9091 against 100 gives
// 9.09.
const Case kCases[] = {
    // From the price.
    {"three units at 10 with 21 %", &ConceptAmounts::DesdePrecio, A("10", "3", "0", "21", "0", "0", "0"),
     A("10", "3", "0", "21", "30", "6.3", "36.3")},
    {"tariff of 100 at 21 % for two units", &ConceptAmounts::DesdePrecio,
     A("100", "2", "0", "21", "0", "0", "121"), A("100", "2", "0", "21", "200", "42", "242")},
    {"10 % discount", &ConceptAmounts::DesdePrecio, A("100", "1", "10", "21", "0", "0", "0"),
     A("100", "1", "10", "21", "90", "18.9", "108.9")},
    {"base tie goes down to even", &ConceptAmounts::DesdePrecio, A("10.0005", "0.5", "0", "0", "0", "0", "0"),
     A("10.0005", "0.5", "0", "0", "5.0002", "0", "5")},
    {"base tie goes up to even", &ConceptAmounts::DesdePrecio, A("10.0015", "0.5", "0", "0", "0", "0", "0"),
     A("10.0015", "0.5", "0", "0", "5.0008", "0", "5")},
    {"negative base tie to even", &ConceptAmounts::DesdePrecio, A("-10.0005", "0.5", "0", "0", "0", "0", "0"),
     A("-10.0005", "0.5", "0", "0", "-5.0002", "0", "-5")},
    // 0.0001 × 0.5 × 0.5 = 0.000025: one rounding of the whole product gives 0.
    {"base rounded once", &ConceptAmounts::DesdePrecio, A("0.0001", "0.5", "50", "0", "1", "0", "0"),
     A("0.0001", "0.5", "50", "0", "0", "0", "0")},
    {"VAT half cent away from zero", &ConceptAmounts::DesdePrecio, A("0.5", "1", "0", "1", "0", "0", "0"),
     A("0.5", "1", "0", "1", "0.5", "0.01", "0.51")},
    {"negative VAT half cent away from zero", &ConceptAmounts::DesdePrecio,
     A("-0.5", "1", "0", "1", "0", "0", "0"), A("-0.5", "1", "0", "1", "-0.5", "-0.01", "-0.51")},

    // From the base.
    {"base of two units", &ConceptAmounts::DesdeBase, A("0", "2", "0", "21", "200", "0", "0"),
     A("100", "2", "0", "21", "200", "42", "242")},
    {"price half cent away from zero", &ConceptAmounts::DesdeBase, A("0", "2", "0", "0", "0.01", "0", "0"),
     A("0.01", "2", "0", "0", "0.01", "0", "0.01")},
    {"negative price half cent away from zero", &ConceptAmounts::DesdeBase,
     A("0", "2", "0", "0", "-0.01", "0", "0"), A("-0.01", "2", "0", "0", "-0.01", "0", "-0.01")},
    {"full discount leaves nothing", &ConceptAmounts::DesdeBase, A("7", "1", "100", "21", "50", "3", "60"),
     A("7", "1", "100", "21", "0", "3", "0")},
    {"no units leave nothing", &ConceptAmounts::DesdeBase, A("7", "0", "0", "21", "50", "3", "60"),
     A("7", "0", "0", "21", "0", "3", "0")},
    // k = 0.0001 × 0.5 = 0.00005 ties to 0.0000, not to 0.0001.
    {"factor tie to even zero", &ConceptAmounts::DesdeBase, A("7", "0.0001", "50", "21", "50", "3", "60"),
     A("7", "0.0001", "50", "21", "0", "3", "0")},

    // From the total.
    {"tariff total 121 at 21 %", &ConceptAmounts::DesdeTotal, A("0", "1", "0", "21", "0", "0", "121"),
     A("100", "1", "0", "21", "100", "0", "121")},
    {"typed total 100 at 21 %", &ConceptAmounts::DesdeTotal, A("0", "1", "0", "21", "0", "0", "100"),
     A("82.6446", "1", "0", "21", "82.6446", "0", "100")},
    {"typed total over seven units", &ConceptAmounts::DesdeTotal, A("0", "7", "0", "21", "0", "0", "100"),
     A("11.8064", "7", "0", "21", "82.6446", "0", "100")},
    {"VAT of exactly 100 % changes nothing", &ConceptAmounts::DesdeTotal,
     A("3", "2", "5", "100", "4", "1", "50"), A("3", "2", "5", "100", "4", "1", "50")},
    {"total with full discount", &ConceptAmounts::DesdeTotal, A("7", "1", "100", "21", "5", "1", "121"),
     A("7", "1", "100", "21", "0", "1", "0")},
    {"total without units", &ConceptAmounts::DesdeTotal, A("7", "0", "0", "21", "5", "1", "121"),
     A("7", "0", "0", "21", "0", "1", "0")},

    // The discount from the total.
    {"total 110 of a tariff of 100 at 21 %", &ConceptAmounts::DescuentoDesdeTotal,
     A("100", "1", "0", "21", "100", "21", "110"), A("100", "1", "9.09", "21", "90.9091", "21", "110")},
    {"total above the price gives a surcharge", &ConceptAmounts::DescuentoDesdeTotal,
     A("100", "1", "0", "0", "100", "0", "120"), A("100", "1", "-20", "0", "120", "0", "120")},
    {"discount half away from zero", &ConceptAmounts::DescuentoDesdeTotal,
     A("100", "1", "0", "0", "100", "0", "90.905"), A("100", "1", "9.1", "0", "90.905", "0", "90.905")},
    {"surcharge half away from zero", &ConceptAmounts::DescuentoDesdeTotal,
     A("100", "1", "0", "0", "100", "0", "109.095"), A("100", "1", "-9.1", "0", "109.095", "0", "109.095")},
    {"price under half a cent stops", &ConceptAmounts::DescuentoDesdeTotal,
     A("0.004", "1", "3", "21", "1", "2", "110"), A("0.004", "1", "3", "21", "1", "2", "110")},
    {"VAT of exactly 100 % keeps the discount", &ConceptAmounts::DescuentoDesdeTotal,
     A("0", "1", "3", "100", "1", "2", "110"), A("0", "1", "3", "100", "1", "2", "110")},
    {"negative total without price stays", &ConceptAmounts::DescuentoDesdeTotal,
     A("0", "1", "3", "21", "1", "2", "-5"), A("0", "1", "3", "21", "1", "2", "-5")},
};

// Each case starts from a copy, so no result leaks into the next case. None of these cases may
// raise a notice, not even those with a zero price whose total is negative or whose VAT is 100 %.
TEST(ConceptAmountsTest, CalculationsGiveTheStoredAmounts) {
  ScriptedDialogs::Scope dialogs;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ConceptAmounts a = c.before;
    (a.*c.calculation)();
    EXPECT_EQ(Show(a), Show(c.after));
  }
  EXPECT_TRUE(dialogs->notices.isEmpty());
}

// With no price, a positive total cannot be turned into a discount. The step shows the notice and
// sets only the total to 0, leaving the other six amounts as they were.
TEST(ConceptAmountsTest, DiscountOfAConceptWithoutPriceIsExplainedAndClearsTheTotal) {
  ScriptedDialogs::Scope dialogs;
  ConceptAmounts a = A("0", "2", "3", "21", "1", "2", "50");
  a.DescuentoDesdeTotal();
  EXPECT_EQ(Show(a), Show(A("0", "2", "3", "21", "1", "2", "0")));
  EXPECT_EQ(dialogs->notices, QStringList{DiscountWithoutPriceMessage()});
}

// Both calculations that divide the total by 1 + VAT/100 raise before changing anything, as the
// unchanged amounts after the catch show. DesdePrecio only multiplies, so it accepts -100 % and
// gives VAT -10 and total 0 on a base of 10.
TEST(ConceptAmountsTest, VatOfMinus100IsRefusedWhereTheTotalIsDivided) {
  ScriptedDialogs::Scope dialogs;
  for (Calculation calculation : {&ConceptAmounts::DesdeTotal, &ConceptAmounts::DescuentoDesdeTotal}) {
    ConceptAmounts a = A("0", "1", "0", "-100", "1", "2", "50");
    try {
      (a.*calculation)();
      ADD_FAILURE() << "a VAT of -100 % was accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("El porcentaje de IVA no puede ser del -100 %"));
    }
    EXPECT_EQ(Show(a), Show(A("0", "1", "0", "-100", "1", "2", "50")));
  }
  EXPECT_TRUE(dialogs->notices.isEmpty());
  // From the price nothing is divided: the rate only cancels the total.
  ConceptAmounts a = A("10", "1", "0", "-100", "0", "0", "0");
  a.DesdePrecio();
  EXPECT_EQ(Show(a), Show(A("10", "1", "0", "-100", "10", "-10", "0")));
}

// Round4 breaks ties to even and Round2 rounds halves away from zero, each applied to the exact
// value. For example, 0.0049 + 0.00005 = 0.00495 gives 0.005 at four decimals but 0 at two,
// whereas rounding the four-decimal result again would give 0.01.
TEST(ExactAmountTest, RoundsOnceAtTheEnd) {
  struct Row {
    ExactAmount value;
    const char* round4;
    const char* round2;
  };
  const ExactAmount third = ExactAmount::FromInt(1) / ExactAmount::FromInt(3);
  const Row rows[] = {
      {ExactAmount(C("0.0001")) / ExactAmount::FromInt(2), "0", "0"},
      {ExactAmount(C("0.0003")) / ExactAmount::FromInt(2), "0.0002", "0"},
      {ExactAmount(C("-0.0003")) / ExactAmount::FromInt(2), "-0.0002", "0"},
      {ExactAmount(C("0.0049")) + ExactAmount(C("0.0001")) / ExactAmount::FromInt(2), "0.005", "0"},
      {C("0.005"), "0.005", "0.01"},
      {C("-0.005"), "-0.005", "-0.01"},
      {C("2.345"), "2.345", "2.35"},
      {C("-2.345"), "-2.345", "-2.35"},
      {third, "0.3333", "0.33"},
      {ExactAmount::FromInt(-2) / ExactAmount::FromInt(3), "-0.6667", "-0.67"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.round4);
    EXPECT_EQ(r.value.Round4().ToString(), QString::fromLatin1(r.round4));
    EXPECT_EQ(r.value.Round2().ToString(), QString::fromLatin1(r.round2));
  }
  // A third times three is one again: nothing is lost between the steps.
  EXPECT_EQ((third * ExactAmount::FromInt(3)).Round4().ToString(), QStringLiteral("1"));
}

// Dividing by a default-constructed Currency raises EConvertError, and so does going out of range
// on the way to Round4. Each check wraps the whole expression, so the error may come from the
// arithmetic or from the rounding.
TEST(ExactAmountTest, DivisionByZeroAndOverflowRaise) {
  EXPECT_THROW(ExactAmount::FromInt(1) / ExactAmount(Currency()), EConvertError);
  // FromRaw takes the internal integer directly, so this is the largest raw value the int64 holds.
  const ExactAmount huge = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
  EXPECT_THROW((huge * huge * huge).Round4(), EConvertError);
  EXPECT_THROW((huge + huge).Round4(), EConvertError);
}

}  // namespace
