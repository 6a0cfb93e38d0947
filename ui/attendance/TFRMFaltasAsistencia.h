#pragma once
// "Faltas de Asistencia": a student's absences of one day. The tab "Añadir Falta"
// records one (the kind of absence proposes the group's class period) and closes
// with OK; the tab "Borrar Falta" deletes the chosen one and stays open. The window
// mirrors TAttendanceForm.

#include "domain/attendance/AttendanceForm.h"
#include "ui/processes/TProcessDialog.h"

class TProcessDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

class TFRMFaltasAsistencia : public TProcessDialog {
  Q_OBJECT
public:
  explicit TFRMFaltasAsistencia(TProcessLaunch launch, QWidget* parent = nullptr);

  TAttendanceForm& Form() { return m_form; }
  // "&Añadir Falta": false (the window stays open) when the absence was refused.
  bool Add();
  // "Borrar": the selected absence, after the question; the window stays open.
  void Borrar();
  // Shows the form's state again (after the form was changed directly).
  void ShowState();

private:
  void Build();
  void ShowSpan();
  void ShowAbsences();
  void ReadSpan();

  TAttendanceForm m_form;
  QLabel* m_student = nullptr;
  QLabel* m_group = nullptr;
  TProcessDateEdit* m_date = nullptr;
  QLabel* m_morningHours = nullptr;
  QLabel* m_afternoonHours = nullptr;
  QTabWidget* m_tabs = nullptr;
  QRadioButton* m_morning = nullptr;
  QRadioButton* m_afternoon = nullptr;
  QRadioButton* m_free = nullptr;
  QLineEdit* m_from = nullptr;
  QLineEdit* m_to = nullptr;
  QListWidget* m_absences = nullptr;
};
