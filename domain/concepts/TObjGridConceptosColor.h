#pragma once
// The handlers the rules attach to the framework's controls when a form is made:
// the cell painters of the list grids (concepts, invoices, and the records with an
// active flag) and the duplicate button of the concept form. One object, made on
// first need, lives until the program ends.

#include <QObject>
#include <QPointer>

#include "platform/zul/TDBGrid.h"

class TZULForm;

class TObjGridConceptosColor : public QObject {
public:
  static TObjGridConceptosColor& Instance();

  // Inherited concepts in italics on green, inactive ones greyed, fees in bold.
  static void PaintConcepts(const TDBGrid& grid, int row, int column, bool highlighted, TCellStyle& style);
  // The invoice's state by colour: returned, collected, pending, undetermined.
  static void PaintInvoices(const TDBGrid& grid, int row, int column, bool highlighted, TCellStyle& style);
  // Records whose active flag is null greyed, inactive ones grey in italics.
  static void PaintActivity(const TDBGrid& grid, int row, int column, bool highlighted, TCellStyle& style);

  // A copy of the form's current concept as a new record, not yet saved.
  void Duplicar(TZULForm* form);

private:
  TObjGridConceptosColor() = default;
};

// The painter of the form's list grid by the form's identifier; only a form whose
// component "DBGrid" is its list grid (false for any other form).
bool ConfiguraGrid(TZULForm& form, int identifier);
// The click of the form's button "ZULsbDuplicar", when it has one.
void ConfiguraDuplicar(TZULForm& form);
