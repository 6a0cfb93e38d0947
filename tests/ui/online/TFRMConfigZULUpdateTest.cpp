// The update settings dialog: the values shown and stored, the proxy checks, and
// "Actualizar ahora" against a loopback update service.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/ProcessSlots.h"
#include "platform/net/HttpExchange.h"
#include "platform/os/TRegistryStore.h"
#include "platform/zul/TParametres.h"
#include "services/online/UpdateSettings.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "ui/online/TFRMConfigZULUpdate.h"

namespace {

// Writes build "1.0" for kApp into a registry store kept in a temporary file, then opens the
// update settings dialog on that store. The first test checks the shown defaults, the refusal of
// bad proxy ports and what Apply stores. The second checks that the "Actualizar ahora" button,
// pointed at a loopback server, reports an up-to-date copy and a new last contact.
const QString kApp = QStringLiteral("Programa");

class ConfigZULUpdateTest : public ::testing::Test {
protected:
  ConfigZULUpdateTest() : registry(temp.File(QStringLiteral("registry.json"))) {
    registry.WriteString(TRegistryStore::AppKey(kApp), QStringLiteral("ExeBuild"), QStringLiteral("1.0"));
  }
  // Clears process-wide slots after each test, so values stored by Apply are not seen by the next
  // test.
  ~ConfigZULUpdateTest() override { ProcessSlots::ResetAll(); }
  template <typename T>
  T* Child(const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
  }
  TempDir temp;
  TRegistryStore registry;
  ScriptedDialogs::Scope dialogs;
  // Declared last because members are built in declaration order, so the registry and the dialogs
  // scope already exist when the dialog is made.
  TFRMConfigZULUpdate dialog{registry, kApp, QStringLiteral("Título")};
};

TEST_F(ConfigZULUpdateTest, ShowsTheDefaultsAndStoresTheChoices) {
  EXPECT_EQ(Child<QComboBox>("cbIntervalo")->currentText(), QStringLiteral("Cada semana"));
  EXPECT_TRUE(Child<QCheckBox>("chkAvisar")->isChecked());
  EXPECT_EQ(Child<QLabel>("lblUltimaConexion")->text(), ccTranslate(2005));
  EXPECT_TRUE(Child<QLabel>("lblUltimaActualizacion")->isHidden());

  Child<QCheckBox>("chkUsarProxy")->setChecked(true);
  Child<QLineEdit>("edtServidorProxy")->setText(QStringLiteral(" proxy.local "));
  // Ports "0", "x" and "" are each refused by Apply; the first refusal shows error 2006.
  for (const char* port : {"0", "x", ""}) {
    Child<QLineEdit>("edtPuertoProxy")->setText(QLatin1String(port));
    EXPECT_FALSE(dialog.Apply());
  }
  EXPECT_EQ(dialogs->errors.value(0), ccTranslate(2006));
  Child<QLineEdit>("edtPuertoProxy")->setText(QStringLiteral("3128"));
  Child<QComboBox>("cbIntervalo")->setCurrentIndex(1);
  // Interval index 1 stores 30 days, and the proxy server is stored without the spaces around "
  // proxy.local ".
  ASSERT_TRUE(dialog.Apply());
  EXPECT_EQ(UpdateSettings::Days(), 30);
  EXPECT_EQ(HttpExchange::ProxyServer(), QStringLiteral("proxy.local"));
  EXPECT_EQ(HttpExchange::ProxyPort(), 3128);
  EXPECT_TRUE(Parametres().IsWritable(UpdateSettings::kProxyPort));
}

TEST_F(ConfigZULUpdateTest, UpdateNowReportsAnUpToDateCopyAndTheLastContact) {
  // Every request gets status 200 with a header section that has ACTIVE=1.
  LoopbackHttpServer server([](const TLoopbackRequest&) {
    return TLoopbackReply{200, "[HEADER]\nACTIVE=1\n"};
  });
  // Points the update service at the loopback server.
  Parametres().AddParam(UpdateSettings::kServicio, server.BaseUrl());
  Child<QPushButton>("btnActualizarAhora")->click();
  EXPECT_EQ(dialogs->notices, QStringList{ccTranslate(2004)});
  // After the contact, the last-connection label no longer shows its default text.
  EXPECT_NE(Child<QLabel>("lblUltimaConexion")->text(), ccTranslate(2005));
  EXPECT_TRUE(server.Requests().value(0).target.contains("QUERYTYPE=INFO_MANUAL"));
}

}  // namespace
