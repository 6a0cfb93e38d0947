// The option windows of course and group deletion: the course's as it opens (none
// chosen), the group's with its second option chosen.
#include <QRadioButton>

#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/records/TFRMBorrarClase.h"
#include "ui/records/TFRMBorrarCurso.h"

namespace {

QWidget* Course(std::unique_ptr<QWidget>& keep) {
  keep = std::make_unique<TFRMBorrarCurso>();
  return keep.get();
}

QWidget* Group(std::unique_ptr<QWidget>& keep) {
  keep = std::make_unique<TFRMBorrarClase>();
  keep->findChild<QRadioButton*>(QStringLiteral("rbOpcion2"))->setChecked(true);
  return keep.get();
}

const ShotRegistration kDeletionShots{
    {"TFRMBorrarCurso.png", Course},
    {"TFRMBorrarClase.png", Group},
};

}  // namespace
