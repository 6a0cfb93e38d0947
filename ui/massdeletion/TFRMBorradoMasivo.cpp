/*
 * Shows a check box for each mass-deletion kind under three warnings, and keeps m_boxes as the
 * flags behind those boxes. A click goes through MassDeletion::Pulsa, which returns the whole new
 * set of flags. ShowState then copies the checked and locked state onto every box. Borrar passes
 * the flags and the lite flag, with the launch's database, to MassDeletion::Borrar.
 */
#include "ui/massdeletion/TFRMBorradoMasivo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "domain/dispatch/RuleDataBase.h"
#include "platform/zul/windows/GuardedAction.h"
#include "ui/processes/WidgetNames.h"

TFRMBorradoMasivo::TFRMBorradoMasivo(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent) {
  setObjectName(QStringLiteral("FRMBorradoMasivo"));
  setWindowTitle(MassDeletion::kWindowCaption);
  // This is read before Build, which uses it to hide the kinds not offered; a launch without the
  // argument gives false.
  m_lite = Launch().arguments.value(MassDeletion::kLiteArgument).toBool();
  Build();
  ShowState();
}

void TFRMBorradoMasivo::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* heading = Named(new QLabel(QStringLiteral("BORRADO MASIVO DE DATOS"), this), "lblTitulo");
  QFont font = heading->font();
  font.setBold(true);
  // The heading is half again as large: 9 points become 13.5.
  font.setPointSizeF(font.pointSizeF() * 1.5);
  heading->setFont(font);
  layout->addWidget(heading);
  const struct {
    const char* name;
    const char* text;
  } notices[] = {
      {"lblAviso1",
       "Desde este formulario se puede BORRAR UNA GRAN CANTIDAD DE DATOS. Le recomendamos hacer una copia de "
       "seguridad antes de utilizarlo."},
      {"lblAviso2",
       "Recuerde que el borrado de algunos datos conlleva el borrado en cascada de datos relacionados con "
       "los "
       "mismos."},
      {"lblAviso3",
       "Por ejemplo: Si borra los alumnos automáticamente se borrarán todas las matrículas, faltas, "
       "boletines "
       "de notas y cualquier incidencia relacionada con ellos."},
  };
  for (const auto& notice : notices) {
    auto* label = Named(new QLabel(QString::fromUtf8(notice.text), this), notice.name);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  // Two columns: the masters and their records on the left, incidents and concepts
  // on the right.
  auto* grid = new QGridLayout;
  int row[2] = {0, 0};
  for (const TMassDeletionKindInfo& info : MassDeletionKinds::All()) {
    auto* box = Named(new QCheckBox(QString::fromUtf8(info.caption), this), info.box);
    const TMassDeletionKind kind = info.kind;
    connect(box, &QCheckBox::clicked, this, [this, kind](bool checked) { Pulsa(kind, checked); });
    // Every kind's box is stored, hidden ones too, so ShowState can index m_checks for all kinds.
    m_checks[MassDeletionKinds::Index(kind)] = box;
    if (!MassDeletionKinds::IsOffered(kind, m_lite)) {
      box->hide();
      continue;
    }
    // The bool becomes 0 or 1, so kinds from Incidencias onward go to the right column. Each
    // column keeps its own row counter.
    const int column =
        MassDeletionKinds::Index(kind) >= MassDeletionKinds::Index(TMassDeletionKind::Incidencias);
    grid->addWidget(box, row[column]++, column);
  }
  layout->addLayout(grid);
  QPushButton* borrar = AddButtons(layout, QStringLiteral("Borrar"), "BBBorrar", QStringLiteral("Cancelar"),
                                   "BBCancelar", [this] { return Borrar(); });
  borrar->setDefault(true);
}

// The boxes follow the flags; their signals are held meanwhile, so that showing
// the state never runs the rule again.
void TFRMBorradoMasivo::ShowState() {
  for (const TMassDeletionKindInfo& info : MassDeletionKinds::All()) {
    QCheckBox* box = m_checks[MassDeletionKinds::Index(info.kind)];
    const TMassDeletionBox& flags = m_boxes[MassDeletionKinds::Index(info.kind)];
    const QSignalBlocker guard(box);
    box->setChecked(flags.Checked());
    box->setEnabled(!flags.locked);
  }
}

void TFRMBorradoMasivo::Pulsa(TMassDeletionKind kind, bool checked) {
  // m_boxes is replaced only when Pulsa returns, so after a failure the flags stay as they were
  // and ShowState puts the clicked box back.
  GuardedAction([&] { m_boxes = MassDeletion::Pulsa(m_boxes, kind, checked); });
  ShowState();
}

bool TFRMBorradoMasivo::Borrar() {
  bool done = false;
  // done becomes true only after Borrar returns, so a refusal or an error leaves it false.
  GuardedAction([this, &done] {
    MassDeletion::Borrar(RuleDataBase::Of(Launch().context), m_boxes, m_lite);
    done = true;
  });
  return done;
}
