#pragma once
// The window that asks how to delete a course or a group: a warning that everything
// of the record is lost (better to mark it inactive), the two ways to go in the radio
// group " Opciones de Borrado: ", none chosen at first, and "Borrar" / "Cancelar".
// "Borrar" without a choice refuses with "Debe seleccionar una opción de borrado";
// with one the window closes with OK. The deletion itself is the rule's, after it.

#include <QDialog>

#include "domain/dispatch/DeletionChoice.h"

class QButtonGroup;
class QPushButton;

class TFRMBorrarOpciones : public QDialog {
  Q_OBJECT
public:
  // 1 or 2 in the order shown; 0 while none is chosen.
  int Choice() const;

protected:
  TFRMBorrarOpciones(const QString& objectName, const QString& caption, const QString& loses,
                     const QString& better, const QString& first, const QString& second, QWidget* parent);

private:
  void Borrar();

  QButtonGroup* m_options;
};

// The windows as DeletionChoiceSeam()'s function: the course's or the group's window
// over the active window, shown through RunModal; 0 unless closed with OK. The
// desktop plugs it: DeletionChoiceSeam().Set(DeletionChoiceWindow()).
TDeletionChoice DeletionChoiceWindow();
