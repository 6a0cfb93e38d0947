/*
 * A dialog over a TAttendanceForm, which holds all the state; the widgets only mirror it. Build
 * creates the widgets once, and ShowState copies the form into them. The signal handlers copy
 * edits back through the form's setters: a date change refreshes everything, and a change of kind
 * rereads and reshows the time span. Add reads the span, asks the form to add, and closes on
 * success. Borrar asks the form to delete the selected item and rebuilds the list when it reports
 * a deletion.
 */
#include "ui/attendance/TFRMFaltasAsistencia.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include "domain/attendance/AttendanceCores.h"
#include "domain/dispatch/RuleDataBase.h"
#include "platform/core/Variants.h"
#include "platform/zul/windows/GuardedAction.h"
#include "ui/processes/ProcessWidgets.h"
#include "ui/processes/TProcessDateEdit.h"
#include "ui/processes/WidgetNames.h"

namespace {

// The validator lets through hours from 0 to 23 with an optional colon and up to two minute
// digits. For example, "9", "09:", "9:3" and "23:59" can be typed, but "24" cannot.
QLineEdit* TimeBox(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setPlaceholderText(QStringLiteral("hh:mm"));
  edit->setMaximumWidth(80);
  edit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("^([01]?\\d|2[0-3])(:[0-5]?\\d?)?$")), edit));
  return edit;
}

// A time the form does not hold shows as empty text. Any other time shows as, for example,
// "09:30".
QString TimeText(const TAbsenceTime& time) {
  return time ? DayDate::ToTime(*time).toString(QStringLiteral("HH:mm")) : QString();
}

// Empty, or not a whole time, is no time.
TAbsenceTime TimeOf(const QLineEdit* edit) {
  // The format needs two minute digits. "9:30" parses, while "9", "9:" and "9:3" give an invalid
  // QTime and therefore no time.
  const QTime time = QTime::fromString(edit->text().trimmed(), QStringLiteral("H:mm"));
  return time.isValid() ? TAbsenceTime(DayDate::FromTime(time)) : TAbsenceTime();
}

}  // namespace

TFRMFaltasAsistencia::TFRMFaltasAsistencia(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent), m_form(RuleDataBase::Of(Launch().context)) {
  setObjectName(QStringLiteral("FRMFaltasAsistencia"));
  setWindowTitle(QStringLiteral("Faltas de Asistencia"));
  // The widgets must exist before ShowState writes into them, so Build comes before the launch
  // arguments are applied to the form and shown.
  Build();
  const QVariantMap& arguments = Launch().arguments;
  m_form.SetDate(Var::ToDateTime(arguments.value(AttendanceCores::kDateArgument)));
  m_form.SetEnrolment(arguments.value(AttendanceCores::kEnrolmentArgument).toInt());
  ShowState();
  const bool removing = arguments.value(AttendanceCores::kRemovingArgument).toBool();
  // Index 1 is the "Borrar Falta" tab that Build adds second. A removing launch opens it and
  // focuses the list; otherwise the "Desde" box gets the focus.
  m_tabs->setCurrentIndex(removing ? 1 : 0);
  if (removing)
    m_absences->setFocus();
  else
    m_from->setFocus();
}

void TFRMFaltasAsistencia::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QFormLayout;
  m_student = Named(new QLabel(this), "lblAlumno");
  m_group = Named(new QLabel(this), "lblGrupo");
  m_date = DateEdit(this, "dtpFecha");
  m_date->SetEmptyAllowed(true);  // a request without a day yet
  m_morningHours = Named(new QLabel(this), "lblHorarioManana");
  m_afternoonHours = Named(new QLabel(this), "lblHorarioTarde");
  heading->addRow(QStringLiteral("Alumno:"), m_student);
  heading->addRow(QStringLiteral("Grupo:"), m_group);
  auto* dateLabel = Named(new QLabel(QStringLiteral("&Fecha:"), this), "lblFecha");
  dateLabel->setBuddy(m_date);
  heading->addRow(dateLabel, m_date);
  heading->addRow(QStringLiteral("Horario Mañana:"), m_morningHours);
  heading->addRow(QStringLiteral("Horario Tarde:"), m_afternoonHours);
  layout->addLayout(heading);

  m_tabs = Named(new QTabWidget(this), "pcFaltas");
  // Tab order matters: this tab is index 0 and the delete tab is index 1, as the constructor
  // expects.
  auto* addTab = Named(new QWidget(m_tabs), "tsAnadirFalta");
  auto* addLayout = new QVBoxLayout(addTab);
  auto* kind = Named(new QGroupBox(QStringLiteral("Tipo de Falta"), addTab), "gbTipoFalta");
  auto* kindLayout = new QVBoxLayout(kind);
  m_morning = Named(new QRadioButton(QStringLiteral("Clase de la &Mañana"), kind), "rbManana");
  m_afternoon = Named(new QRadioButton(QStringLiteral("Clase de la &Tarde"), kind), "rbTarde");
  m_free = Named(new QRadioButton(QStringLiteral("Horario &Libre"), kind), "rbLibre");
  for (QRadioButton* option : {m_morning, m_afternoon, m_free}) kindLayout->addWidget(option);
  addLayout->addWidget(kind);
  auto* span = new QHBoxLayout;
  m_from = TimeBox(addTab, "edDesde");
  m_to = TimeBox(addTab, "edHasta");
  auto* fromLabel = new QLabel(QStringLiteral("&Desde las"), addTab);
  fromLabel->setBuddy(m_from);
  auto* toLabel = new QLabel(QStringLiteral("&Hasta las"), addTab);
  toLabel->setBuddy(m_to);
  span->addWidget(fromLabel);
  span->addWidget(m_from);
  span->addWidget(toLabel);
  span->addWidget(m_to);
  span->addStretch();
  addLayout->addLayout(span);
  auto* add = Named(new QPushButton(QStringLiteral("&Añadir Falta"), addTab), "btnAnadirFalta");
  addLayout->addWidget(add, 0, Qt::AlignRight);
  m_tabs->addTab(addTab, QStringLiteral("Añadir Falta"));

  auto* deleteTab = Named(new QWidget(m_tabs), "tsBorrarFalta");
  auto* deleteLayout = new QVBoxLayout(deleteTab);
  m_absences = Named(new QListWidget(deleteTab), "lbFaltas");
  deleteLayout->addWidget(m_absences);
  auto* remove = Named(new QPushButton(QStringLiteral("Borrar"), deleteTab), "btnBorrar");
  deleteLayout->addWidget(remove, 0, Qt::AlignRight);
  m_tabs->addTab(deleteTab, QStringLiteral("Borrar Falta"));
  layout->addWidget(m_tabs);

  auto* finish = Named(new QPushButton(QStringLiteral("Finalizar"), this), "btnFinalizar");
  layout->addWidget(finish, 0, Qt::AlignRight);

  // The window's own changes of the date box are made under a signal blocker.
  connect(m_date, &TProcessDateEdit::dateChanged, this, [this](const QDate& day) {
    // An empty date box gives an invalid QDate, which reaches the form as 0. The full refresh
    // follows because the date may change the hours, the enabled kinds and the absences.
    m_form.SetDate(day.isValid() ? DayDate::FromDate(day) : 0);
    ShowState();
  });
  for (QRadioButton* option : {m_morning, m_afternoon, m_free}) {
    connect(option, &QRadioButton::clicked, this, [this] {
      // The typed times are stored in the form before the kind changes. ShowSpan then shows the
      // start and end the form holds after SetKind, whatever they are.
      ReadSpan();
      m_form.SetKind(m_morning->isChecked()     ? TAbsenceKind::Morning
                     : m_afternoon->isChecked() ? TAbsenceKind::Afternoon
                                                : TAbsenceKind::Free);
      ShowSpan();
    });
  }
  connect(add, &QPushButton::clicked, this, [this] {
    // The window closes with OK only when Add returns true. A refused absence leaves it open.
    if (Add()) accept();
  });
  connect(remove, &QPushButton::clicked, this, [this] { Borrar(); });
  // "Finalizar" closes the window with reject, so only an added absence ends it with OK.
  connect(finish, &QPushButton::clicked, this, &QDialog::reject);
}

void TFRMFaltasAsistencia::ShowState() {
  m_student->setText(m_form.Student());
  m_group->setText(m_form.Group());
  {
    // Without the blocker, setting the date would fire dateChanged and run SetDate and ShowState
    // again from inside ShowState.
    const QSignalBlocker blocker(m_date);
    // With no date in the form, the box gets a null QDate, which the box accepts because Build
    // allows it to be empty.
    m_date->setDate(m_form.HasDate() ? DayDate::ToDate(m_form.Date()) : QDate());
  }
  m_date->setEnabled(m_form.DateEnabled());
  m_morningHours->setText(TAttendanceForm::PeriodText(m_form.Morning()));
  m_afternoonHours->setText(TAttendanceForm::PeriodText(m_form.Afternoon()));
  // Only the morning and afternoon kinds follow the form's enabled state; "Horario Libre" is never
  // disabled here.
  m_morning->setEnabled(m_form.KindEnabled(TAbsenceKind::Morning));
  m_afternoon->setEnabled(m_form.KindEnabled(TAbsenceKind::Afternoon));
  ShowSpan();
  ShowAbsences();
}

void TFRMFaltasAsistencia::ShowAbsences() {
  m_absences->clear();
  for (const TAbsenceItem& item : m_form.Absences()) {
    // Each row keeps its absence's key under Qt::UserRole, where Borrar reads it back.
    auto* row = new QListWidgetItem(item.text, m_absences);
    row->setData(Qt::UserRole, item.key);
  }
}

void TFRMFaltasAsistencia::ShowSpan() {
  m_morning->setChecked(m_form.Kind() == TAbsenceKind::Morning);
  m_afternoon->setChecked(m_form.Kind() == TAbsenceKind::Afternoon);
  m_free->setChecked(m_form.Kind() == TAbsenceKind::Free);
  // The form's start and end overwrite whatever is typed in the two boxes, so ReadSpan must run
  // before anything that calls this.
  m_from->setText(TimeText(m_form.Start()));
  m_to->setText(TimeText(m_form.End()));
}

void TFRMFaltasAsistencia::ReadSpan() {
  m_form.SetStart(TimeOf(m_from));
  m_form.SetEnd(TimeOf(m_to));
}

bool TFRMFaltasAsistencia::Add() {
  ReadSpan();
  // The span is read first, so the times typed last reach the form. GuardedAction's result becomes
  // Add's result, and the click handler closes the window on true.
  return GuardedAction([this] { m_form.Add(); });
}

void TFRMFaltasAsistencia::Borrar() {
  const QListWidgetItem* item = m_absences->currentItem();
  // With no current item, or a current item that is not selected, the key is 0, and the form
  // decides what Delete does with it. The list is rebuilt only when Delete reports true.
  const int key = item != nullptr && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
  GuardedAction([this, key] {
    if (m_form.Delete(key)) ShowAbsences();
  });
}
