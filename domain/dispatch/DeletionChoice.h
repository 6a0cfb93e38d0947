#pragma once
// How a person agrees to lose data. A question that loses data offers Yes and No with
// No as the default, so that Enter never deletes; anything but Yes cancels the
// operation silently. Deleting a course or a group asks which of two ways to go,
// through the window plugged into DeletionChoiceSeam() (the desktop's option
// windows, or a fixed option given on the command line).

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/core/Seam.h"

namespace DeletionChoice {

// Asks `question` (warning, Yes and No, No by default, the application title);
// raises EAbort unless the answer is Yes.
void Confirma(const QString& question);

}  // namespace DeletionChoice

enum class TDeletionTarget { Course, Group };

// The option chosen for deleting the course or group `key`: 1 or 2 in the order
// the window offers them, 0 when the deletion is cancelled.
//   course: 1 "Borrar también los grupos del curso",
//           2 "No Borrar los grupos y mantener las matrículas";
//   group:  1 "Borrar también las matrículas de este grupo",
//           2 "No Borrar las matrículas, pero colocarlas como NO ACTIVAS".
using TDeletionChoice = std::function<int(TDeletionTarget target, int key)>;
Seam<TDeletionChoice>& DeletionChoiceSeam();

namespace DeletionChoice {

// The window's two options in its order, as its radio buttons read.
QStringList Options(TDeletionTarget target);

// The plugged choice for the record: raises EAbort when it is 0 (cancelled), an
// error when nothing is plugged or the option is neither 1 nor 2.
int Elige(TDeletionTarget target, int key);

}  // namespace DeletionChoice
