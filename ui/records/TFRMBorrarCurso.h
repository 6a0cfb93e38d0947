#pragma once
// "Borrar Curso": option 1 deletes the course's groups too (their enrolments are
// kept, detached), option 2 keeps the groups without course.

#include "ui/records/TFRMBorrarOpciones.h"

class TFRMBorrarCurso : public TFRMBorrarOpciones {
  Q_OBJECT
public:
  explicit TFRMBorrarCurso(QWidget* parent = nullptr);
};
