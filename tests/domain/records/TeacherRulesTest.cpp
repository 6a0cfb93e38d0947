// The teachers' form: a teacher with an IBAN has the bank data checked on posting.
// A doubtful IBAN or BIC is only a warning and the teacher is saved; a sound one
// requires the holder's name.
#include <gtest/gtest.h>

#include <QString>
#include <QVariantMap>

#include "domain/dispatch/DataObjects.h"
#include "domain/records/AccountHolder.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/domain/RulesFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

const char* const kSoundIban = "ES9121000418450200051332";  // its bank's BIC: CAIXESBBXXX
const char* const kWrongIban = "ES9121000418460200051332";  // account check digits wrong

// A field value from a case: null for nullptr.
QVariant V(const char* text) { return text != nullptr ? QVariant(QString::fromUtf8(text)) : QVariant(); }

class TeacherRulesTest : public RulesFixture {
protected:
  TeacherRulesTest() { WorkInCentre(); }

  // Posts a new teacher with these fields; the refusal's text, empty when saved.
  QString TryPostTeacher(const QVariantMap& values) {
    auto query = OpenQuery(QStringLiteral("SELECT * FROM T04Profesores"), DataObjects::kProfesores);
    TSQLDataSet& teachers = *query->DataSet();
    teachers.Append();
    for (auto it = values.begin(); it != values.end(); ++it)
      teachers.FieldByName(it.key()).SetValue(it.value());
    try {
      teachers.Post();
    } catch (const Exception& e) {
      EXPECT_TRUE(teachers.Modifying());
      return e.Message();
    }
    return QString();
  }
  int Teachers() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM T04Profesores")).toInt(); }
};

TEST_F(TeacherRulesTest, BankDataWarnsOnADoubtfulAccountAndRequiresTheHolderOfASoundOne) {
  struct Case {
    const char* what;
    const char* iban;  // nullptr: null
    const char* bic;
    const char* holder;
    bool warned;
    bool saved;
  };
  const QString wrongAccount = QStringLiteral("El número de cuenta (2100-0418-46-0200051332) no es correcto");
  const Case cases[] = {
      {"no IBAN, no holder", nullptr, nullptr, nullptr, false, true},
      {"empty IBAN, no holder", "", nullptr, nullptr, false, true},
      {"sound IBAN and holder", kSoundIban, "CAIXESBBXXX", "Ana Ruiz", false, true},
      {"sound IBAN, no BIC, holder", kSoundIban, nullptr, "Ana Ruiz", false, true},
      {"sound IBAN, no holder", kSoundIban, "CAIXESBBXXX", nullptr, false, false},
      {"sound IBAN, blank holder", kSoundIban, "CAIXESBBXXX", "   ", false, false},
      {"wrong IBAN, no holder", kWrongIban, nullptr, nullptr, true, true},
      {"BIC of another bank, no holder", kSoundIban, "BSCHESMMXXX", nullptr, true, true},
      {"foreign IBAN, no holder", "FR1420041010050500013M02606", "BNPAFRPPXXX", nullptr, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs::Scope dialogs;
    const int before = Teachers();
    const QString refusal = TryPostTeacher({{QStringLiteral("NombreT04"), QStringLiteral("Profe")},
                                            {QStringLiteral("IBANT04"), V(c.iban)},
                                            {QStringLiteral("BICT04"), V(c.bic)},
                                            {QStringLiteral("CCCNombreTitularT04"), V(c.holder)}});
    EXPECT_EQ(refusal, c.saved ? QString() : AccountHolder::MissingHolderMessage());
    EXPECT_EQ(Teachers(), before + (c.saved ? 1 : 0));
    EXPECT_EQ(dialogs->notices.size(), c.warned ? 1 : 0);
    if (c.warned && QString::fromUtf8(c.what).startsWith(QStringLiteral("wrong"))) {
      EXPECT_TRUE(dialogs->notices.value(0).contains(wrongAccount))
          << dialogs->notices.value(0).toStdString();
    }
  }
}

// The edge the rule exists for: the wrong account is saved after the warning, while
// the sound account without a holder's name is not.
TEST_F(TeacherRulesTest, AWrongIbanStillSavesButASoundOneNeedsTheHolder) {
  ScriptedDialogs::Scope dialogs;
  EXPECT_EQ(TryPostTeacher({{QStringLiteral("IBANT04"), V(kWrongIban)}}), QString());
  EXPECT_EQ(dialogs->notices.size(), 1);
  EXPECT_EQ(TryPostTeacher({{QStringLiteral("IBANT04"), V(kSoundIban)}}),
            AccountHolder::MissingHolderMessage());
  EXPECT_EQ(AccountHolder::MissingHolderMessage(),
            QStringLiteral("Es obligatorio rellenar el campo \"Nombre del titular de la domiciliación\""));
  EXPECT_EQ(Teachers(), 1);
}

}  // namespace
