/*
 * Builds the "Duplicar" process dialog in course or group mode and keeps its five check boxes in
 * step with a TDuplicationForm. The mode comes from the launch's procedure name. Every click
 * copies all five boxes into the form (TakeOptions) and then reads back the form's options and
 * enabled states (ShowState), so the form may change or lock options. The "Duplicar" button runs
 * Duplicar, which calls the form's Aceptar under GuardedAction.
 */
#include "ui/duplication/TFRMDuplicar.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "domain/dispatch/RuleDataBase.h"
#include "domain/registration/SchoolProcessCores.h"
#include "platform/zul/windows/GuardedAction.h"
#include "ui/processes/WidgetNames.h"

namespace {

// The comparison ignores case. Any procedure other than the course one selects group mode.
bool CourseMode(const TProcessLaunch& launch) {
  return launch.procedure.compare(SchoolProcesses::kDuplicarCurso, Qt::CaseInsensitive) == 0;
}

}  // namespace

TFRMDuplicar::TFRMDuplicar(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent) {
  setObjectName(QStringLiteral("FRMDuplicar"));
  setWindowTitle(QStringLiteral("Duplicar"));
  const bool course = CourseMode(Launch());
  // The id argument is read under the key of the mode; a missing or non-numeric value becomes 0
  // through toInt.
  m_form = std::make_unique<TDuplicationForm>(
      RuleDataBase::Of(Launch().context), course ? TDuplicationMode::Course : TDuplicationMode::Group,
      Launch()
          .arguments.value(course ? SchoolProcesses::kCourseArgument : SchoolProcesses::kGroupArgument)
          .toInt());
  Build();
  // Shows the form's initial options and enabled states once the boxes exist.
  ShowState();
}

TFRMDuplicar::~TFRMDuplicar() = default;

void TFRMDuplicar::Build() {
  auto* layout = new QVBoxLayout(this);
  m_tabs = Named(new QTabWidget(this), "pcDuplicar");
  auto* courseTab = Named(new QWidget(m_tabs), "tsDuplicarCurso");
  auto* groupTab = Named(new QWidget(m_tabs), "tsDuplicarGrupo");
  auto* courseLayout = new QVBoxLayout(courseTab);
  auto* groupLayout = new QVBoxLayout(groupTab);
  m_courseConcepts =
      Named(new QCheckBox(QStringLiteral("Duplicar los conceptos de cobro del curso"), courseTab),
            "cbConceptosCurso");
  m_groups =
      Named(new QCheckBox(QStringLiteral("Duplicar los grupos del curso"), courseTab), "cbGruposCurso");
  courseLayout->addWidget(m_courseConcepts);
  courseLayout->addWidget(m_groups);
  m_tabs->addTab(courseTab, QStringLiteral("Duplicar Curso"));
  m_tabs->addTab(groupTab, QStringLiteral("Duplicar Grupo"));
  const bool course = m_form->Mode() == TDuplicationMode::Course;
  // The other mode's tab is both hidden and disabled, so only the current mode's tab can be
  // reached. Index 0 is the course tab and 1 the group tab.
  m_tabs->setTabVisible(course ? 1 : 0, false);
  m_tabs->setTabEnabled(course ? 1 : 0, false);
  m_tabs->setCurrentIndex(course ? 0 : 1);
  layout->addWidget(m_tabs);

  // The options of the groups belong to both modes: they sit on the tab of the mode
  // shown, so duplicating a group shows its options on its own tab.
  QWidget* shown = course ? courseTab : groupTab;
  QVBoxLayout* shownLayout = course ? courseLayout : groupLayout;
  m_enrolments = Named(new QCheckBox(QStringLiteral("Duplicar las matrículas de los grupos"), shown),
                       "cbMatriculasGrupos");
  m_enrolmentConcepts =
      Named(new QCheckBox(QStringLiteral("Duplicar los conceptos de las matrículas"), shown),
            "cbConceptosMatriculas");
  m_groupConcepts = Named(new QCheckBox(QStringLiteral("Duplicar los conceptos de los grupos"), shown),
                          "cbConceptosGrupos");
  for (QCheckBox* box : {m_enrolments, m_enrolmentConcepts, m_groupConcepts}) shownLayout->addWidget(box);
  // A stretch on both tabs keeps the boxes packed at the top, whichever tab received the group
  // options.
  courseLayout->addStretch();
  groupLayout->addStretch();
  auto* note = Named(
      new QLabel(
          QStringLiteral("NOTA: Solamente se duplicarán los grupos y matrículas que estén activos. Todos los "
                         "conceptos de cobro quedarán activos. A los nuevos cursos y grupos resultado del "
                         "duplicado se añadirá el carácter \"X\" a la izquierda del nombre para poderlos "
                         "distinguir."),
          this),
      "lblNota");
  note->setWordWrap(true);
  layout->addWidget(note);
  // clicked fires only on user clicks, not on the setChecked calls in ShowState, so the
  // copy-and-show round trip does not call itself again.
  for (QCheckBox* box : {m_courseConcepts, m_groups, m_enrolments, m_enrolmentConcepts, m_groupConcepts}) {
    connect(box, &QCheckBox::clicked, this, [this] {
      TakeOptions();
      ShowState();
    });
  }
  AddButtons(layout, QStringLiteral("Duplicar"), "BBDuplicar", QStringLiteral("Cancelar"), "BBCancel",
             [this] { return Duplicar(); });
}

void TFRMDuplicar::TakeOptions() {
  TDuplicationOptions options;
  options.courseConcepts = m_courseConcepts->isChecked();
  options.groups = m_groups->isChecked();
  options.enrolments = m_enrolments->isChecked();
  options.enrolmentConcepts = m_enrolmentConcepts->isChecked();
  options.groupConcepts = m_groupConcepts->isChecked();
  m_form->SetOptions(options);
}

void TFRMDuplicar::ShowState() {
  const TDuplicationOptions& o = m_form->Options();
  m_courseConcepts->setChecked(o.courseConcepts);
  m_groups->setChecked(o.groups);
  m_enrolments->setChecked(o.enrolments);
  m_enrolmentConcepts->setChecked(o.enrolmentConcepts);
  m_groupConcepts->setChecked(o.groupConcepts);
  // The two group boxes share GroupOptionsEnabled; the enrolment-concepts box has its own rule in
  // the form.
  m_enrolments->setEnabled(m_form->GroupOptionsEnabled());
  m_groupConcepts->setEnabled(m_form->GroupOptionsEnabled());
  m_enrolmentConcepts->setEnabled(m_form->EnrolmentConceptsEnabled());
}

bool TFRMDuplicar::Duplicar() {
  bool done = false;
  // done stays false if Aceptar throws inside GuardedAction, so the button reports failure.
  GuardedAction([this, &done] { done = m_form->Aceptar(); });
  return done;
}
