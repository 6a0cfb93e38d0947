#pragma once
// The choice a person makes in the deletion window of a course or a group: what
// happens to the groups (or enrolments) of the record deleted. The desktop plugs its
// windows; lumatool plugs the option of its command line. Without a plug there is no
// one to choose and ChooseDeletion raises, naming the choices.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/core/Seam.h"

enum class TDeletionKind { Course, Group };

// 0: cancelled (the deletion is abandoned silently); 1 or 2: the option in the
// window's order.
using TDeletionChoice = std::function<int(TDeletionKind kind, int id)>;

Seam<TDeletionChoice>& DeletionChoiceSeam();

namespace DeletionChoice {

// The window's options in its order, as its radio buttons read.
QStringList Options(TDeletionKind kind);

// The plugged choice for the record; raises when nothing is plugged.
int ChooseDeletion(TDeletionKind kind, int id);

}  // namespace DeletionChoice
