#pragma once
// The mass deletion of a centre's data, headless: the 22 boxes with their chained
// locking, the teachers question, and BorraDatosCentro, which deletes the chosen kinds
// in one transaction from dependants to masters and commits only after the person
// accepts the summary.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "domain/massdeletion/MassDeletionKinds.h"

class TDataBaseZUL;

// One check box: what the person chose, and whether the dependency rule holds it
// checked and disabled. A locked box shows checked; once released it shows the
// person's own choice again.
struct TMassDeletionBox {
  bool chosen = false;
  bool locked = false;
  bool Checked() const { return chosen || locked; }
  bool operator==(const TMassDeletionBox&) const = default;
};

// By MassDeletionKinds::Index.
using TMassDeletionBoxes = std::array<TMassDeletionBox, kMassDeletionKinds>;

namespace MassDeletion {

// The dependency rule, a pure function: every lock is released, then each rule whose
// box is now checked locks its dependants, in this order (a rule sees the locks of
// the rules before it, so the effects chain): courses, groups, students, enrolments,
// invoices, teachers, all concepts, all incidents, report cards.
TMassDeletionBoxes Bloquea(TMassDeletionBoxes boxes);

// "Se dispone a borrar TODOS LOS PROFESORES!..."
QString AskTeachers();

// A click that leaves `kind` checked or not: the person's choice is taken (checking
// the teachers asks AskTeachers first, No by default, and only Yes keeps it),
// then the dependency rule. A locked box cannot be clicked: nothing changes.
TMassDeletionBoxes Pulsa(TMassDeletionBoxes boxes, TMassDeletionKind kind, bool checked);

// The kinds checked that the edition offers, in the window's order.
std::vector<TMassDeletionKind> Seleccion(const TMassDeletionBoxes& boxes, bool lite);

// Deletes the kinds of the centre of `db` in the fixed order of its steps, with progress
// (Escape cancels), in one transaction; then asks "¡Proceso Realizado!..." with the
// summary (No by default) and commits only on Yes, else raises "Operación abortada"
// and nothing is deleted. Returns the summary lines of the kinds deleted. Teachers
// are common to every centre: deleting them clears every group's teacher and
// deletes every teacher and every teacher's incident.
QStringList BorraDatosCentro(TDataBaseZUL& db, int centre, const std::vector<TMassDeletionKind>& kinds);

// "Borrar": requires a current centre, then BorraDatosCentro for it with the
// selection.
QStringList Borrar(TDataBaseZUL& db, const TMassDeletionBoxes& boxes, bool lite);

}  // namespace MassDeletion

namespace MassDeletion {

// The procedure name its window is registered under, its caption, and the launch
// argument that asks for the lite edition's boxes (a bool; absent: the full edition).
inline constexpr QLatin1StringView kWindowProcedure{"BORRADO_MASIVO"};
inline const QString kWindowCaption = QStringLiteral("Borrado masivo de datos");
inline const QString kLiteArgument = QStringLiteral("Lite");

}  // namespace MassDeletion
