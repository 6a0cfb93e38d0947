#pragma once
// "Duplicar": a course with its groups, or one group, with the chosen concepts and
// enrolments. The window mirrors TDuplicationForm; the launch decides the mode
// (SchoolProcesses::kDuplicarCurso or kDuplicarGrupo) and only that mode's tab is shown.

#include <memory>

#include "domain/duplication/DuplicationForm.h"
#include "ui/processes/TProcessDialog.h"

class QCheckBox;
class QTabWidget;

class TFRMDuplicar : public TProcessDialog {
  Q_OBJECT
public:
  explicit TFRMDuplicar(TProcessLaunch launch, QWidget* parent = nullptr);
  ~TFRMDuplicar() override;

  TDuplicationForm& Form() { return *m_form; }
  // What "Duplicar" does: true (the window closes with OK) once the duplication was
  // carried out.
  bool Duplicar();

private:
  void Build();
  void ShowState();
  void TakeOptions();

  std::unique_ptr<TDuplicationForm> m_form;
  QTabWidget* m_tabs = nullptr;
  QCheckBox* m_courseConcepts = nullptr;
  QCheckBox* m_groups = nullptr;
  QCheckBox* m_enrolments = nullptr;
  QCheckBox* m_enrolmentConcepts = nullptr;
  QCheckBox* m_groupConcepts = nullptr;
};
