#pragma once
// Data-source classes: an editor the program supplies for a field of the framework's
// data forms, created by class name. A form control names its class
// ("dataSourceClass" in the application file); the form draws a button beside the
// field that creates the class, gives it the field's text in the parameter
// "PRMFIELDVALUE", lets it edit, and on OK writes the text it returns into the field.
// The program registers its classes at start-up and unregisters them when it ends.

#include <QObject>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class TSQLDataSet;

// The modal results an editor returns.
constexpr int kZULModalOk = 1;
constexpr int kZULModalCancel = 2;

class TCustomZULDataSourceAbstract : public QObject {
  Q_OBJECT
public:
  explicit TCustomZULDataSourceAbstract(QObject* owner = nullptr);

  // Opens the editor; returns its modal result.
  virtual int Edit() = 0;
  // Adds the parameters the class exchanges, when absent.
  virtual void DeclareParams() {}
  // The base keeps the value under the name (compared without regard to case).
  virtual void SetParam(const QString& name, const QVariant& value);
  // The value kept under the name; null when absent.
  virtual QVariant GetParam(const QString& name) const;
  bool ParamExists(const QString& name) const;

private:
  std::vector<std::pair<QString, QVariant>> m_params;
};

// Creates the class when `className` is its own (compared without regard to case),
// owned by `owner`; nullptr otherwise.
using TZULDataSourceCreateFunc = TCustomZULDataSourceAbstract* (*)(const QString& className, QObject* owner);

// Registers a class under its name; a name registered again takes the new function.
void ZULDataSource_RegisterClassName(const QString& className, TZULDataSourceCreateFunc create);
// Removes every name registered with that function.
void ZULDataSource_UnRegisterCreateClass(TZULDataSourceCreateFunc create);
bool ZULDataSource_IsRegistered(const QString& className);
// A new object of the class, owned by `owner`; nullptr when no registered class is it.
TCustomZULDataSourceAbstract* ZULDataSource_Create(const QString& className, QObject* owner);

// Edits the field of the dataset's current record through the class: false when the
// editor was cancelled. On OK the dataset goes into editing (when it is not) and the
// field takes the edited text. Raises when the class is not registered.
bool ZULDataSource_EditField(const QString& className, TSQLDataSet& dataSet, const QString& field);
