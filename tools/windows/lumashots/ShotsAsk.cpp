// The question window of the processes, with the remember box of a keyed question.
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/records/TFRMAsk.h"

namespace {

QWidget* Ask(std::unique_ptr<QWidget>& keep) {
  auto dialog = std::make_unique<TFRMAsk>();
  dialog->Setup(
      {QStringLiteral("Acciones sobre facturas"),
       QString::fromUtf8("La factura 2024/0153 ya está cobrada.\n¿Desea devolverla y emitir una copia "
                         "pendiente de revisión?"),
       askAllowAll, true});
  keep = std::move(dialog);
  return keep.get();
}

const ShotRegistration kAskShots{
    {"TFRMAsk.png", Ask},
};

}  // namespace
