// The mass-deletion window with the students and the invoices checked (their
// dependants locked) and the absences checked by hand; and the lite edition's boxes.
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/massdeletion/TFRMBorradoMasivo.h"

namespace {

QWidget* MassDeletion(bool lite, std::unique_ptr<QWidget>& keep) {
  TProcessLaunch launch;
  launch.procedure = MassDeletion::kWindowProcedure;
  launch.caption = MassDeletion::kWindowCaption;
  if (lite) launch.arguments = {{MassDeletion::kLiteArgument, true}};
  auto window = std::make_unique<TFRMBorradoMasivo>(launch);
  window->Pulsa(TMassDeletionKind::FaltasAsistencia, true);
  window->Pulsa(TMassDeletionKind::Alumnos, true);
  window->Pulsa(TMassDeletionKind::Facturas, true);
  keep = std::move(window);
  return keep.get();
}

const ShotRegistration kMassDeletionShots{
    {"TFRMBorradoMasivo.png", [](std::unique_ptr<QWidget>& keep) { return MassDeletion(false, keep); }},
    {"TFRMBorradoMasivoLite.png", [](std::unique_ptr<QWidget>& keep) { return MassDeletion(true, keep); }},
};

}  // namespace
