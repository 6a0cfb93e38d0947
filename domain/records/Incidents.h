#pragma once
// Automatic incidents: the trace that activations, deletions and invoice actions
// leave in T11Incidencias, marked automatic and resolved when written.

#include <QString>

class TDataBaseZUL;

namespace Incidents {

// An incident of a centre and of the course, group, teacher, student and enrolment
// given (0 = none); nothing in the lite edition. Raises "Algunos valores pertenecen a CENTROS DISTINTOS" when
// they do not all belong to one centre.
void RegistraIncidencia(TDataBaseZUL& db, int centro, int curso, int grupo, const QString& texto,
                        const QString& titulo, int profesor, int alumno, int matricula);

// An incident of an invoice, in the invoice's centre; nothing in the lite edition.
void RegistraIncidenciaFactura(TDataBaseZUL& db, int factura, const QString& titulo, const QString& texto,
                               bool resuelta);

}  // namespace Incidents
