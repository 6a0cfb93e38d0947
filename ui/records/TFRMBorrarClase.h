#pragma once
// "Borrar Grupo": option 1 deletes the group's enrolments too, option 2 keeps them
// inactive and without group.

#include "ui/records/TFRMBorrarOpciones.h"

class TFRMBorrarClase : public TFRMBorrarOpciones {
  Q_OBJECT
public:
  explicit TFRMBorrarClase(QWidget* parent = nullptr);
};
