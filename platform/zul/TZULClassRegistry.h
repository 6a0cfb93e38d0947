#pragma once
// The framework's registry of classes the program supplies, by kind and name
// (compared without regard to case). Kind 14 holds control classes: a form control
// of kind `Component` in the application file names its class ("class"), and the
// form renderer asks this registry for an object of it. The program registers its
// classes at start-up and removes them when it ends.

#include <QObject>
#include <QString>
#include <functional>

class TDataSource;
class TZULControl;

// The kind of the control classes that a data form may hold.
constexpr int kZULClassControl = 14;

// Makes an object for the form control (its name, data set and properties), owned by
// `parent`; the renderer of kind 14 takes only widgets.
using TZULClassFactory = std::function<QObject*(TZULControl& control, QObject* parent)>;

// Registers the class; registering a name again replaces its factory.
void RegistraClasse(int kind, const QString& className, TZULClassFactory factory);
// Removes the class; false when it was not registered.
bool UnregisterClass(int kind, const QString& className);
bool RegisteredClass(int kind, const QString& className);
// A new object of the class for the control; nullptr when the class is not registered.
QObject* CreateClass(int kind, const QString& className, TZULControl& control, QObject* parent);

// The data source that a control's dataset is shown through on its form (the form's
// own, or a detail grid's); nullptr when the control is on no form or none is found.
TDataSource* ControlDataSource(const TZULControl& control);
