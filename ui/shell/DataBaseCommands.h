#pragma once
// The main window's commands over the list of company databases and their users.

class QWidget;

namespace DataBaseCommands {

// "Seleccionar Base de Datos": the list, to open, add, change or remove a database.
void SelectDataBase(QWidget* parent);
// "Usuarios y Permisos de la Base de Datos": the users of the open database.
void EditUsers(QWidget* parent);
// The users are shown only to an administrator of an open database.
bool UsersAvailable();

}  // namespace DataBaseCommands
