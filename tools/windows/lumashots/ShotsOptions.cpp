// The options window, one picture per tab: a receipt layout of one header line (the
// other two grey), a SEPA template with its preview, and the hidden Norma 19 tab
// shown for the picture.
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
    tabs->setTabVisible(index, true);
    tabs->setCurrentIndex(index);
    window->resize(window->sizeHint());
    keep = std::move(window);
    return keep.get();
  };
}

const ShotRegistration kOptionsShots{
    {"TFRMOpciones-Varios.png", Tab(0)},         {"TFRMOpciones-Facturar.png", Tab(1)},
    {"TFRMOpciones-DetalleAntiguo.png", Tab(2)}, {"TFRMOpciones-DetalleSEPA.png", Tab(3)},
    {"TFRMOpciones-Norma19.png", Tab(4)},
};

}  // namespace
