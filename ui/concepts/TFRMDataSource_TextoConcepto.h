#pragma once
// "Codificación del Concepto": the editor of a concept's coded text (at most 80
// characters). "INSERTAR CAMPO" drops down the placeholders, inserted at the caret;
// the preview shows the text as a line of the example month (the twelve months in
// four columns) will read it. "Aceptar" closes with OK, "Cancelar" without.

#include <QDate>
#include <QDialog>

#include "domain/concepts/ConceptTextSource.h"

class QButtonGroup;
class QLineEdit;
class QMenu;
class QPushButton;

class TFRMDataSource_TextoConcepto : public QDialog {
  Q_OBJECT
public:
  // Opens with the text, the example month and year those of `today`.
  TFRMDataSource_TextoConcepto(const QString& text, const QDate& today, QWidget* parent = nullptr);

  QString Texto() const;
  QString Vista() const;
  int ExampleMonth() const;
  void SetExampleMonth(int month);
  // Inserts the placeholder of menu entry `entry` (0-based) at the caret.
  void InsertField(int entry);
  QMenu* FieldsMenu() const { return m_menu; }

private:
  void Refresh();

  int m_year;
  QLineEdit* m_text;
  QLineEdit* m_preview;
  QButtonGroup* m_months;
  QPushButton* m_insert;
  QMenu* m_menu;
};

// The window as ConceptTextEditorSeam()'s function: shown over the active window
// through RunModal, today's month as the example. The desktop plugs it.
TTextoConceptoEditor ConceptTextWindow();
