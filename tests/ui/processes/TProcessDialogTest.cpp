// A process window registered by procedure name is shown through the program's one
// modal runner, with what its launch hands it, and freed once closed.
#include <gtest/gtest.h>

#include <QPointer>

#include "domain/records/ProcessWindows.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/windows/ModalRunner.h"
#include "ui/processes/TProcessDialog.h"

namespace {

// A process dialog with nothing of its own, so the runner can tell by its type that the registered
// factory built it.
class SampleWindow : public TProcessDialog {
public:
  using TProcessDialog::TProcessDialog;
};

class TProcessDialogTest : public ::testing::Test {
protected:
  // Each test starts from cleared parameters and a spec whose arguments callback always returns
  // Mes=3. The spec is registered under its procedure name with a factory that builds
  // SampleWindow.
  TProcessDialogTest() {
    Parametres().Clear();
    spec.procedure = QStringLiteral("PRUEBA_PROCESO");
    spec.caption = QStringLiteral("Ventana de prueba");
    spec.arguments = [](const TProcedureContext&) { return QVariantMap{{QStringLiteral("Mes"), 3}}; };
    ProcessWindows::Register(spec.procedure, ProcessDialogFactory<SampleWindow>());
  }
  // Clears the registry and the parameters again, so no registration leaks into other tests.
  ~TProcessDialogTest() override {
    ProcessWindows::Clear();
    Parametres().Clear();
  }

  TProcessWindowSpec spec;
  // What the runner saw of each window it ran. The guarded pointer becomes null once the dialog is
  // deleted.
  struct Shown {
    QString title;
    QVariantMap arguments;
    QString procedure;
    QPointer<QDialog> dialog;
  };
  std::vector<Shown> shown;
  // The result the scripted runner returns for the next window; tests set it before each launch.
  int result = QDialog::Rejected;
  // Takes the place of the modal runner for the fixture's lifetime. It records the window instead
  // of running it and returns the scripted result. A window of another type fails the test and
  // counts as rejected.
  Seam<TModalRunner>::Scoped runner{ModalRunnerSeam(), [this](QDialog& dialog) {
                                      auto* window = dynamic_cast<SampleWindow*>(&dialog);
                                      EXPECT_NE(window, nullptr);
                                      if (window == nullptr) return static_cast<int>(QDialog::Rejected);
                                      shown.push_back({dialog.windowTitle(), window->Launch().arguments,
                                                       window->Launch().procedure, &dialog});
                                      return result;
                                    }};
};

TEST_F(TProcessDialogTest, TheLaunchShowsTheWindowThroughTheModalRunnerAndFreesIt) {
  // Launched once rejected and once accepted, so freeing the window is checked for both outcomes.
  for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
    result = answer;
    ProcessWindows::Launch(spec);
  }
  ASSERT_EQ(shown.size(), 2u);
  for (const Shown& s : shown) {
    EXPECT_EQ(s.title, QStringLiteral("Ventana de prueba"));
    EXPECT_EQ(s.procedure, QStringLiteral("PRUEBA_PROCESO"));
    EXPECT_EQ(s.arguments.value(QStringLiteral("Mes")).toInt(), 3);
    EXPECT_TRUE(s.dialog.isNull()) << "freed once closed";
  }
}

TEST_F(TProcessDialogTest, ShowModalAnswersWhetherTheWindowWasAccepted) {
  // A launch built by hand, with an empty context and no arguments, to pass to Create alongside
  // the spec.
  const TProcessLaunch launch{spec.procedure, spec.caption, TProcedureContext{}, {}};
  for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
    result = answer;
    // ShowModal goes through the same runner, so its bool is true only when the runner returned
    // Accepted.
    const std::unique_ptr<TProcessWindow> window = ProcessWindows::Create(spec, launch);
    EXPECT_EQ(window->ShowModal(), answer == QDialog::Accepted);
  }
  // Without its factory the window is not available, whatever the runner would do.
  ProcessWindows::Unregister(spec.procedure);
  // Once the factory is unregistered, Launch throws with the caption and the procedure in the
  // message. The runner is never reached, as the unchanged count of two shows.
  try {
    ProcessWindows::Launch(spec);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("La ventana «Ventana de prueba» (PRUEBA_PROCESO) todavía no está disponible"));
  }
  EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
