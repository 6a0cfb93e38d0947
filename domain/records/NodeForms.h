#pragma once
// The main window's data forms as the rules reach them: a rule that takes the person
// to a list (the month's billing to the students, a new enrolment of a student to the
// enrolments) asks the window that shows the forms to open the node's form, or bring
// it to the front, and works on the form it gets. The main window plugs the opener
// while it lives; without one nothing can be opened.

#include <QString>
#include <functional>

#include "platform/core/Seam.h"

class TZULForm;

namespace NodeForms {

// The form of the node shown by the main window (not owned), nullptr when the node
// has none.
using TNodeFormOpener = std::function<TZULForm*(int node)>;
Seam<TNodeFormOpener>& OpenerSeam();

// The node's form through the plugged opener; raises "No se puede abrir la lista de
// «caption»" without an opener or a form.
TZULForm& Open(int node, const QString& caption);

}  // namespace NodeForms
