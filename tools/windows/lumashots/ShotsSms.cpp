// The SMS window's pages over four students (one with a number that is not a mobile
// one) and a personalised message, with its field menu open, its server-response
// page after a send to a gateway that does not answer, the first start's update
// question and the update settings dialog.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "domain/sms/SmsGateway.h"
#include "domain/sms/SmsProcess.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/os/TRegistryStore.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "services/online/AutomaticUpdate.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/online/TFRMConfigZULUpdate.h"
#include "ui/sms/TccFRMEnviaSMS.h"
#include "ui/widgets/QtDialogs.h"

namespace {

// Every page shot calls this through Window. The four sample students are inserted only while no
// student has a first phone, so later calls find them already there and add no duplicates. The
// scratch database is made the default one first, for whatever the SMS window reads through it.
TArrayOfInteger Students() {
  TDataBaseZUL& db = ShotsDataBase();
  DefaultDataBase::Set(&db);
  if (ComptaRegistres(db, QStringLiteral("*"), QStringLiteral("T01Alumnos"),
                      QStringLiteral("Telf1T01<>''")) == 0) {
    db.ExecuteSQL(QString::fromUtf8(
        "INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreCompletoT01, Telf1T01, EMailT01) VALUES "
        "(1, 501, 'Begoña Núñez Ortiz', '612 345 678', 'begona@correo.es'), "
        "(1, 502, 'Luis Peña Gil', '+34 699 000 111', Null), "
        "(1, 503, 'Íñigo O''Neill', '912 345 678', 'inigo@correo.es'), "
        "(1, 504, 'Ana Ruiz Soto', '0034 655 123 456', Null)"));
  }
  // The keys are collected in the order the query returns the codes 501 to 504, whichever rows
  // hold them.
  TArrayOfInteger keys;
  auto rows = db.GetTSQLDataSet(
      QStringLiteral("SELECT IDAlumnoT01 FROM T01Alumnos WHERE CodigoT01 BETWEEN 501 AND 504"));
  rows->Open();
  for (; !rows->Eof(); rows->Next()) keys << rows->Fields(0).AsInteger();
  return keys;
}

std::unique_ptr<TccFRMEnviaSMS> Window() {
  // Argument n gets the nth string for n from 1 to 5. For example, Argument(1) is the table and
  // Argument(5) the comma-separated extra fields.
  TProcessLaunch launch;
  launch.procedure = SmsProcess::kFormularioEnviarSMS;
  const char* const arguments[] = {"T01Alumnos", "IDAlumnoT01", "NombreCompletoT01", "Telf1T01",
                                   "CodigoT01, EMailT01"};
  for (int n = 1; n <= 5; ++n) launch.arguments.insert(PRM::Argument(n), QLatin1String(arguments[n - 1]));
  auto window = std::make_unique<TccFRMEnviaSMS>(launch);
  // The recipients are loaded before the message, so the message's field placeholder refers to
  // students already in the window.
  window->LoadKeys(Students());
  window->SetMessage(QString::fromUtf8("Hola {NombreCompletoT01}: mañana no hay clase. Academia Lumaresca"));
  // The boxes are found by object name, so renaming one in the window breaks this shot.
  window->findChild<QLineEdit*>(QStringLiteral("edUsuario"))->setText(QStringLiteral("academia"));
  window->findChild<QLineEdit*>(QStringLiteral("edPassword"))->setText(QStringLiteral("secreto"));
  window->findChild<QLineEdit*>(QStringLiteral("edRemitente"))->setText(QStringLiteral("Lumaresca"));
  return window;
}

// Returns a maker that captures the page by value. Each call builds a fresh window and opens it on
// that page.
std::function<QWidget*(std::unique_ptr<QWidget>&)> Page(TccFRMEnviaSMS::TPage page) {
  return [page](std::unique_ptr<QWidget>& keep) -> QWidget* {
    auto window = Window();
    window->ShowPage(page);
    keep = std::move(window);
    return keep.get();
  };
}

// The message page with "Inserta Campo" pressed: the fields under the names people read.
QWidget* FieldsMenu(std::unique_ptr<QWidget>& keep) {
  auto window = Window();
  window->ShowPage(TccFRMEnviaSMS::pgMensaje);
  // The window is shown and events are processed before the popup, so the laid-out button gives
  // its real position through mapToGlobal and height. The menu opens just under its bottom-left
  // corner.
  window->show();
  auto* insert = window->findChild<QPushButton*>(QStringLiteral("btnInsertaCampo"));
  // The exception reaches main's loop, which prints the message and marks the run as failed.
  if (!insert || !insert->menu()) throw Exception(QString::fromUtf8("SMS: falta «Inserta Campo»"));
  QApplication::processEvents();
  insert->menu()->popup(insert->mapToGlobal(QPoint(0, insert->height())));
  // The reference is taken before the move, because window is empty once keep owns the object.
  QWidget& shown = *window;
  keep = std::move(window);
  return PictureWithPopup(keep, shown, *insert->menu());
}

QWidget* Response(std::unique_ptr<QWidget>& keep) {
  auto window = Window();
  // The gateway address is added only for this send and deleted right after, so later shots see
  // the parameters without it.
  Parametres().AddParam(SmsGateway::kPasarelas, QStringLiteral("http://127.0.0.1:9/APIv2/"));
  {
    // While this block lasts, the window's questions go to dialogs that accept. The previous
    // dialogs come back at the closing brace, before the parameter is removed.
    const Seam<std::unique_ptr<TDialogs>>::Scoped yes(DialogsSeam(), std::make_unique<TAcceptingDialogs>());
    window->Send();
  }
  Parametres().DeleteParam(SmsGateway::kPasarelas);
  keep = std::move(window);
  return keep.get();
}

QWidget* UpdateSettings(std::unique_ptr<QWidget>& keep) {
  // The store lives in the temp folder, and both dates are written again on every call, so the
  // dialog always opens with the same two values.
  static TRegistryStore registry(QDir::temp().filePath(QStringLiteral("lumashots-registry.json")));
  const QString key = TRegistryStore::AppKey(QStringLiteral("Lumashots"));
  registry.WriteString(key, QStringLiteral("ZULUpdateLastTimeConnect"),
                       QStringLiteral("2026-12-01T09:30:00"));
  registry.WriteString(key, QStringLiteral("ZULUpdateLastTimeUpdate"), QStringLiteral("2026-11-15T18:05:00"));
  keep = std::make_unique<TFRMConfigZULUpdate>(registry, QStringLiteral("Lumashots"),
                                               QStringLiteral("ZUL-Lumaresca 2014 PRO"));
  return keep.get();
}

// The question of the first automatic check, asked by the check itself on a copy that
// never connected, in the program's own question box; the picture is taken while it
// is up and the person answers "No", its default.
QWidget* UpdateQuestion(std::unique_ptr<QWidget>& keep) {
  // The file is removed before the store opens, so the store starts empty, as on a copy that never
  // connected. It is removed again afterwards.
  const QString file = QDir::temp().filePath(QStringLiteral("lumashots-first-start.json"));
  QFile::remove(file);
  TRegistryStore registry(file);
  // Real Qt dialogs are used, so the check opens an actual QMessageBox that the timer can find.
  const Seam<std::unique_ptr<TDialogs>>::Scoped dialogs{DialogsSeam(), std::make_unique<TQtDialogs>()};
  QPixmap picture;
  QTimer answer;
  // While RunAutomaticUpdate runs its modal loop, the timer checks every 50 ms for an active
  // message box. On the first one found it stops, grabs the box's picture and clicks the button
  // whose text is "No".
  QObject::connect(&answer, &QTimer::timeout, [&answer, &picture] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    answer.stop();
    // Pending events are processed before grab, so the box is fully painted in the picture.
    QApplication::processEvents();
    picture = box->grab();
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == QStringLiteral("No")) button->click();
    }
  });
  answer.start(50);
  RunAutomaticUpdate(registry, QStringLiteral("Lumashots"), Dialogs::AppTitle());
  QFile::remove(file);
  // A null picture means no box was ever active during the check.
  if (picture.isNull()) throw Exception(QStringLiteral("actualizaciones: no se hizo la pregunta"));
  // The grabbed picture is shown in a label, so main's own grab of the returned widget reproduces
  // it.
  auto label = std::make_unique<QLabel>();
  label->setPixmap(picture);
  keep = std::move(label);
  return keep.get();
}

const ShotRegistration kSmsShots{
    {"TccFRMEnviaSMS-Destinatarios.png", Page(TccFRMEnviaSMS::pgDestinatarios)},
    {"TccFRMEnviaSMS-Mensaje.png", Page(TccFRMEnviaSMS::pgMensaje)},
    {"TccFRMEnviaSMS-Campos.png", FieldsMenu},
    {"TccFRMEnviaSMS-Resumen.png", Page(TccFRMEnviaSMS::pgResumen)},
    {"TccFRMEnviaSMS-Identificacion.png", Page(TccFRMEnviaSMS::pgIdentificacion)},
    {"TccFRMEnviaSMS-Respuesta.png", Response},
    {"update-question.png", UpdateQuestion},
    {"TFRMConfigZULUpdate.png", UpdateSettings},
};

}  // namespace
