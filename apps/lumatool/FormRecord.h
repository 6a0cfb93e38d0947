#pragma once
// A record of a table worked through that table's data form, as a person would do it
// on the desktop: the form built from the program's application file, the values
// typed into its fields (each change raising the form's data-change rules), then
// posted, deleted or switched by the form's activation button, with every rule of
// the form running.

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class TRunSession;
class TField;
class TSQLDataSet;
class TZULForm;

using TTypedValues = std::vector<std::pair<QString, QString>>;  // FIELD, value as typed

class TFormRecord {
public:
  // Raises a Spanish error when no data form writes the table.
  TFormRecord(TRunSession& session, const QString& table);
  ~TFormRecord();
  TFormRecord(const TFormRecord&) = delete;
  TFormRecord& operator=(const TFormRecord&) = delete;

  // The new record's key.
  QVariant Add(const TTypedValues& values);
  void Set(const QString& key, const TTypedValues& values);
  void Delete(const QString& key);
  // Presses the form's activation button; raises when the record is already in that
  // state. False when the switch was not made (a question answered No).
  bool SetActive(const QString& key, bool active);

  QString Table() const { return m_table; }

private:
  TSQLDataSet& DataSet() const;
  TField* ActiveFlag() const;
  void Locate(const QString& key);
  void Type(const TTypedValues& values);

  QString m_table;
  std::unique_ptr<TZULForm> m_form;
};

// A value typed into a field of the given kind: dates dd/mm/yyyy, amounts with a
// decimal comma or point, booleans 1/0, S/N, sí/no, true/false; empty is null.
QVariant TypedFieldValue(const QString& text, int fieldType);
