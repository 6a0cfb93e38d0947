// The SMS window: its pages and buttons, the recipients with the invalid ones marked,
// the insert-field menu, the message's text file, the checks that open their page,
// and a send against a loopback gateway with the server's response page.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "domain/sms/SmsGateway.h"
#include "domain/sms/SmsProcess.h"
#include "domain/sms/SmsSecretStore.h"
#include "platform/zul/TParametres.h"
#include "shell/catalogue/CCTranslate.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/sms/TccFRMEnviaSMS.h"

namespace {

class EnviaSMSWindowTest : public SchoolFixture {
protected:
  // Builds a centre with two students whose phones differ, so one recipient is accepted and the
  // other is marked as an error.
  EnviaSMSWindowTest() {
    const int centre = Centre();
    WorkInCentre(centre);
    for (const auto& [name, phone] : {std::pair{"Carmen", "612345678"}, std::pair{"Beatriz", "912345678"}}) {
      // The name and phone are set by SQL after the student is created; each id goes into `keys`
      // for LoadKeys.
      const int id = Student(centre);
      db.ExecuteSQL(QStringLiteral("UPDATE T01Alumnos SET NombreCompletoT01 = '%1', Telf1T01 = '%2' WHERE "
                                   "IDAlumnoT01 = %3")
                        .arg(QLatin1String(name), QLatin1String(phone))
                        .arg(id));
      keys << id;
    }
    launch.procedure = SmsProcess::kFormularioEnviarSMS;
    const char* const arguments[] = {"T01Alumnos", "IDAlumnoT01", "NombreCompletoT01", "Telf1T01", ""};
    // Arguments 1 to 5 give the table, the key column, the name column, the phone column and an
    // empty fifth value.
    for (int n = 1; n <= 5; ++n) launch.arguments.insert(PRM::Argument(n), QLatin1String(arguments[n - 1]));
  }
  template <typename T>
  T* Child(const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  void Open() {
    // The window reads its configuration when built, so tests that change Parametres do so before
    // calling Open.
    window = std::make_unique<TccFRMEnviaSMS>(launch);
    window->LoadKeys(keys);
  }

  TArrayOfInteger keys;
  TProcessLaunch launch;
  ScriptedDialogs::Scope dialogs;
  // For the fixture's lifetime the secret store is replaced with one kept in the parameters.
  Seam<std::shared_ptr<TSmsSecretStore>>::Scoped secret{SmsSecretStoreSeam(),
                                                        std::make_shared<TSmsParameterSecret>()};
  std::unique_ptr<TccFRMEnviaSMS> window;
};

TEST_F(EnviaSMSWindowTest, RecipientsPagesAndTheInsertFieldMenu) {
  Open();
  auto* list = Child<QListWidget>("lbDestinatarios");
  ASSERT_EQ(list->count(), 2);
  // Beatriz comes first, labelled ERROR and coloured red, while Carmen is checked.
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("ERROR ->Beatriz (912345678)"));
  EXPECT_EQ(list->item(0)->foreground().color(), QColor(Qt::red));
  EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
  dialogs->Answer(dbNo);  // message 2130
  list->item(0)->setCheckState(Qt::Checked);
  // Answering no to the question refuses the check, so the invalid recipient stays unchecked.
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);

  EXPECT_FALSE(Child<QPushButton>("btnAnterior")->isEnabled());
  // Three clicks on Siguiente reach pgIdentificacion, where Siguiente is disabled.
  for (int i = 0; i < 3; ++i) Child<QPushButton>("btnSiguiente")->click();
  EXPECT_EQ(Child<QTabWidget>("pcPaginas")->currentIndex(), TccFRMEnviaSMS::pgIdentificacion);
  EXPECT_FALSE(Child<QPushButton>("btnSiguiente")->isEnabled());

  QStringList fields;
  for (QAction* action : Child<QMenu>("pmCampos")->actions()) fields << action->text();
  EXPECT_EQ(fields, (QStringList{QStringLiteral("Alumno"), QStringLiteral("Nombre completo"),
                                 QStringLiteral("Teléfono 1")}));
  auto* data = Child<QTableWidget>("sgDatos");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->horizontalHeaderItem(1)->text(), QStringLiteral("Nombre completo"));
  // The second field inserts its column name in braces; the preview replaces it with Carmen, the
  // valid recipient.
  Child<QMenu>("pmCampos")->actions().at(1)->trigger();
  EXPECT_EQ(Child<QPlainTextEdit>("mmMensaje")->toPlainText(), QStringLiteral("{NombreCompletoT01}"));
  EXPECT_EQ(Child<QLabel>("lblDisponibles")->text(), QStringLiteral("154"));  // 160 - "Carmen"
  EXPECT_EQ(Child<QPlainTextEdit>("mmVistaPrevia")->toPlainText(), QStringLiteral("Carmen"));

  const QString file = dir.File(QStringLiteral("mensaje.txt"));
  window->SetMessage(QStringLiteral("Hola {NombreCompletoT01}"));
  ASSERT_TRUE(window->SaveText(file));
  // The message is cleared between save and load, so only LoadText can bring it back.
  window->SetMessage(QString());
  ASSERT_TRUE(window->LoadText(file));
  EXPECT_EQ(Child<QPlainTextEdit>("mmMensaje")->toPlainText(), QStringLiteral("Hola {NombreCompletoT01}"));
}

TEST_F(EnviaSMSWindowTest, ACheckThatFailsOpensItsPage) {
  Open();
  EXPECT_FALSE(window->Send());
  // The scripted dialogs record errors in order, so index 0 is the first refusal and index 1 the
  // second.
  EXPECT_EQ(dialogs->errors.value(0), ccTranslate(2132));
  EXPECT_EQ(Child<QTabWidget>("pcPaginas")->currentIndex(), TccFRMEnviaSMS::pgMensaje);
  window->SetMessage(QStringLiteral("Hola"));
  // With a message but the identification fields left empty, the next check fails and opens the
  // identification page.
  EXPECT_FALSE(window->Send());
  EXPECT_EQ(dialogs->errors.value(1), ccTranslate(2134));
  EXPECT_EQ(Child<QTabWidget>("pcPaginas")->currentIndex(), TccFRMEnviaSMS::pgIdentificacion);
}

TEST_F(EnviaSMSWindowTest, SendingShowsTheServersResponseAndSavesIt) {
  // The loopback gateway replies with status 200 and the same fixed body to every request.
  LoopbackHttpServer gateway([](const TLoopbackRequest&) { return TLoopbackReply{200, "0|OK|1|0.05|7"}; });
  // The gateway list points at the loopback server and is set before Open so the window sees it.
  Parametres().AddParam(SmsGateway::kPasarelas, gateway.BaseUrl());
  Open();
  window->SetMessage(QStringLiteral("Hola {NombreCompletoT01}"));
  window->findChild<QLineEdit*>(QStringLiteral("edUsuario"))->setText(QStringLiteral("escuela"));
  window->findChild<QLineEdit*>(QStringLiteral("edPassword"))->setText(QStringLiteral("clave"));
  dialogs->Answer(dbYes);  // message 2110
  ASSERT_TRUE(window->Send());
  ASSERT_FALSE(dialogs->questions.empty());
  EXPECT_EQ(dialogs->questions.back().defaultButton, dbYes);  // Enter sends what the person asked to send
  auto* pages = Child<QTabWidget>("pcPaginas");
  EXPECT_EQ(pages->currentIndex(), TccFRMEnviaSMS::pgRespuesta);
  // While the response page is shown, the message tab is hidden.
  EXPECT_FALSE(pages->isTabVisible(TccFRMEnviaSMS::pgMensaje));
  EXPECT_TRUE(
      Child<QPlainTextEdit>("mmRespuesta")->toPlainText().contains(QStringLiteral("SMS enviados: 1")));
  EXPECT_TRUE(Child<QPushButton>("btnMasMensajes")->isEnabled());
  const QString file = dir.File(QStringLiteral("resultado.txt"));
  ASSERT_TRUE(window->SaveResult(file));
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // SaveResult writes one line per log entry, so the newline count equals Log().size().
  EXPECT_EQ(QString::fromUtf8(saved.readAll()).count(QLatin1Char('\n')), window->Core().Log().size());
  // More messages goes back to the recipients page and swaps the two tabs' visibility back.
  Child<QPushButton>("btnMasMensajes")->click();
  EXPECT_EQ(pages->currentIndex(), TccFRMEnviaSMS::pgDestinatarios);
  EXPECT_TRUE(pages->isTabVisible(TccFRMEnviaSMS::pgMensaje));
  EXPECT_FALSE(pages->isTabVisible(TccFRMEnviaSMS::pgRespuesta));
}

}  // namespace
