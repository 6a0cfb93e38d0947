#pragma once
// "Borrado masivo de datos": the 22 kinds of the current centre's data as check boxes
// with their chained locking (MassDeletion), and "Borrar", which deletes what is
// checked after the summary question. The lite edition's launch hides the kinds it
// lacks.

#include <QCheckBox>
#include <array>

#include "domain/massdeletion/MassDeletion.h"
#include "ui/processes/TProcessDialog.h"

class TFRMBorradoMasivo : public TProcessDialog {
  Q_OBJECT
public:
  explicit TFRMBorradoMasivo(TProcessLaunch launch, QWidget* parent = nullptr);

  const TMassDeletionBoxes& Boxes() const { return m_boxes; }
  // What a click on the box of `kind` does (a locked box is disabled and takes none).
  void Pulsa(TMassDeletionKind kind, bool checked);
  // What "Borrar" does: true (the window closes with OK) once the deletion was
  // accepted and committed; after a refusal or an error it stays open as it was.
  bool Borrar();

private:
  void Build();
  void ShowState();

  bool m_lite = false;
  TMassDeletionBoxes m_boxes{};
  std::array<QCheckBox*, kMassDeletionKinds> m_checks{};
};
