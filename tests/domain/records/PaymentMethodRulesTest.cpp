// The payment methods' form: the creditor's country and identifier, the Norma 19
// warning that never stops the save, and the 4-character bank and branch codes.
#include <gtest/gtest.h>

#include "domain/banking/Sepa.h"
#include "domain/dispatch/DataObjects.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/ConceptsFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Posts rows through a query on the payment methods' data object, opened once by the fixture
// constructor, and reads the stored fields back through Text. The creditor cases expect the
// identifier from CalculaIdentificadorAcreedor only for a Spanish country with a suffix, and
// expect an empty country to be stored as España. The Norma 19 case posts twice with a scripted
// dialogs scope counting notices, and expects both rows to be saved. The code cases set bank and
// branch codes in turn on one appended row.
const char* const kSoundIban = "ES9121000418450200051332";

class PaymentMethodRulesTest : public ConceptsFixture {
protected:
  PaymentMethodRulesTest()
      : methods(OpenQuery(QStringLiteral("SELECT * FROM T17FormasCobro"), DataObjects::kFormasCobro)) {}

  QString Text(const char* field) {
    return methods->DataSet()->FieldByName(QString::fromLatin1(field)).AsString();
  }

  std::unique_ptr<TQuerySQL> methods;
};

TEST_F(PaymentMethodRulesTest, TheCreditorIdentifierIsComputedOnlyForASpanishCreditor) {
  // The expected identifier comes from CalculaIdentificadorAcreedor itself, so these cases check
  // when it is filled, not how it is built.
  const QString computed = CalculaIdentificadorAcreedor(QStringLiteral("001"), QStringLiteral("B12345674"));
  struct Case {
    const char* country;
    const char* suffix;
    const char* storedCountry;
    QString identifier;
  };
  // Lowercase es counts as Spanish and is stored unchanged, and an empty country becomes España.
  // With Francia, or with ESPAÑA and an empty suffix, the old identifier is replaced by empty.
  const Case cases[] = {
      {"Francia", "001", "Francia", QString()},
      {"es", "001", "es", computed},
      {"", "001", "España", computed},
      {"ESPAÑA", "", "ESPAÑA", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    TSQLDataSet& method = *methods->DataSet();
    method.Append();
    Set(method, {{"AcreedorPaisT17", QString::fromUtf8(c.country)},
                 {"NIFPresentadorT17", QStringLiteral("B12345674")},
                 {"SufijoT17", QString::fromLatin1(c.suffix)},
                 {"AcreedorIdentificadorT17", QStringLiteral("antiguo")}});
    method.Post();
    EXPECT_EQ(Text("AcreedorPaisT17"), QString::fromUtf8(c.storedCountry));
    EXPECT_EQ(Text("AcreedorIdentificadorT17"), c.identifier);
  }
}

TEST_F(PaymentMethodRulesTest, AMethodUsingNorma19WithoutItsDataIsWarnedAndSaved) {
  struct Case {
    const char* what;
    const char* presenter;
    bool warned;
  };
  const Case cases[] = {
      {"every datum", "Academia", false},
      {"no presenter's name", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs::Scope dialogs;
    TSQLDataSet& method = *methods->DataSet();
    method.Append();
    Set(method, {{"UsaNorma19T17", true},
                 {"IBANT17", QString::fromLatin1(kSoundIban)},
                 {"BICT17", QStringLiteral("CAIXESBBXXX")},
                 {"AgenciaT17", QStringLiteral("2100")},
                 {"OficinaT17", QStringLiteral("0418")},
                 {"LocalidadExpedT17", QStringLiteral("Lleida")},
                 {"NIFPresentadorT17", QStringLiteral("B12345674")},
                 {"NombrePresentadorT17", QString::fromLatin1(c.presenter)},
                 {"SufijoT17", QStringLiteral("001")}});
    EXPECT_EQ(MessageOf([&] { method.Post(); }), QString());
    // Exactly one notice is shown, and only when the presenter's name is missing; none is shown
    // otherwise.
    ASSERT_EQ(dialogs->notices.size(), c.warned ? 1 : 0);
    if (c.warned) {
      EXPECT_TRUE(dialogs->notices.front().startsWith(QStringLiteral("Si la Forma de Pago usa la Norma 19")));
    }
  }
  // Both posts are saved despite the warning on the second.
  EXPECT_EQ(Count(QStringLiteral("T17FormasCobro")), 2);
}

TEST_F(PaymentMethodRulesTest, BankAndBranchCodesTakeFourCharacters) {
  // 12 is left-padded to 0012, 12345 is cut to its first four characters, 0418 stays as it is and
  // empty stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"12", "0012"}, {"12345", "1234"}, {"0418", "0418"}, {"", ""}};
  TSQLDataSet& method = *methods->DataSet();
  // One appended row serves every case, because the value is rewritten as it is set, before any
  // post.
  method.Append();
  for (const auto& [typed, kept] : cases) {
    SCOPED_TRACE(typed);
    Set(method, {{"AgenciaT17", QString::fromLatin1(typed)}, {"OficinaT17", QString::fromLatin1(typed)}});
    EXPECT_EQ(Text("AgenciaT17"), QString::fromLatin1(kept));
    EXPECT_EQ(Text("OficinaT17"), QString::fromLatin1(kept));
  }
}

}  // namespace
