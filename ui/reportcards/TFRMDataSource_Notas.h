#pragma once
// "Lista de Valores": the editor of a report-card concept's definition, one item per
// line in two memos: "Listado de Subconceptos:" and "Listado de Valores posibles:",
// each with its count. "Aceptar (F12)" (F12) closes with OK unless the definition would
// be too long to keep ("Demasiado largo...": the window stays); "Cancelar" and Escape
// close without.

#include <QDialog>

#include "domain/reportcards/GradeSource.h"

class QLabel;
class QPlainTextEdit;

class TFRMDataSource_Notas : public QDialog {
  Q_OBJECT
public:
  // The value memo has the focus for "MODIFICA_NOTAS", the subconcept memo otherwise.
  TFRMDataSource_Notas(const GradeCodec::TDefinition& definicion, const QString& operacion,
                       QWidget* parent = nullptr);

  GradeCodec::TDefinition Definition() const;
  void Aceptar();

private:
  void Refresh();

  QPlainTextEdit* m_subconceptos;
  QPlainTextEdit* m_valores;
  QLabel* m_numSubconceptos;
  QLabel* m_numValores;
};

// The window as GradesEditorSeam()'s function, shown through RunModal. The desktop plugs it.
TGradesEditor GradesWindow();
