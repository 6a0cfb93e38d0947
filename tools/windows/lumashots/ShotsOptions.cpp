// The options window, one picture per tab a person sees: a receipt layout of one
// header line (the other two grey) and a SEPA template with its preview. The Norma 19
// tab the window keeps hidden is not pictured.
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "shell/parameters/TParametrosApp.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/options/TFRMOpciones.h"

namespace {

std::function<QWidget*(std::unique_ptr<QWidget>&)> Tab(int index) {
  return [index](std::unique_ptr<QWidget>& keep) -> QWidget* {
    ParametrosApp(ShotsDataBase()).SetValue(QStringLiteral("NuevoCodigoAlumno"), 158);
    ParametrosApp(ShotsDataBase()).SetValue(QStringLiteral("NumerarFacturaAlCobrar"), true);
    auto window = std::make_unique<TFRMOpciones>(ShotsDataBase());
    window->findChild<QRadioButton*>(QStringLiteral("rgNLineasCabecera1"))->click();
    window->findChild<QPlainTextEdit*>(QStringLiteral("mFormatoConceptoRecibo"))
        ->setPlainText(
            QStringLiteral("[Recibo {fra_numero_factura} de {fra_nombre_mes} {fra_anyo}: ]{concepto} "
                           "({importe_total})"));
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pcOpciones"));
    tabs->setCurrentIndex(index);
    window->resize(window->sizeHint());
    keep = std::move(window);
    return keep.get();
  };
}

const ShotRegistration kOptionsShots{
    {"TFRMOpciones-Varios.png", Tab(0)},
    {"TFRMOpciones-Facturar.png", Tab(1)},
    {"TFRMOpciones-DetalleAntiguo.png", Tab(2)},
    {"TFRMOpciones-DetalleSEPA.png", Tab(3)},
};

}  // namespace
