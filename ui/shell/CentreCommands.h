#pragma once
// The main window's commands that work in the current centre: picking it, and those
// that need one (the student import, the mass deletion). `closeChildForms` closes the
// main window's forms before a command's window opens; false (a form the person
// keeps open) and the command does not run.

#include <functional>

class QWidget;
class TZULForm;

namespace CentreCommands {

using TCloseChildForms = std::function<bool()>;

// "Seleccionar centro" (and a click on the centre label): the centres' list to pick
// the current one from; picking none leaves it as it was. The open lists follow the
// centre picked.
void SelectCentre();
// "Importar datos de alumnos desde archivos externos al centro actual...": the
// import window over the file the person picks, into the current centre.
void ImportStudents(const TCloseChildForms& closeChildForms, QWidget* parent);
// "Borrado masivo de datos": once the person confirms it ("Operación abortada"
// otherwise), the mass deletion window; the lite edition shows only its own kinds.
void MassDeletion(const TCloseChildForms& closeChildForms);

// A list the main window opens shows the current centre's records when its table
// has a centre field (CentreListFilter); the bar over it offers to show them all.
void ListOfCurrentCentre(TZULForm& form);

}  // namespace CentreCommands
