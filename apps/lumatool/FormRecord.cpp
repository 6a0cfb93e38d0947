/*
 * Drives a table's records through the program's own data form. The constructor picks that form
 * from the application file and opens it. Locate puts the form's dataset on a numeric key, and
 * Type writes the given values field by field. Add, Set, Delete and SetActive then post, delete or
 * press the activation button. TypedFieldValue turns command-line text into a value of the field's
 * type and is also declared for use on its own.
 */
#include "apps/lumatool/FormRecord.h"

#include <QRegularExpression>

#include "apps/lumatool/RunSession.h"
#include "domain/records/Activation.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/FieldType.h"
#include "platform/zul/TField.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/TZULAppFile.h"
#include "platform/zul/TZULDisplayFormats.h"
#include "platform/zul/TZULForm.h"

namespace {

const QString kActivationButton = QStringLiteral("ZULsbAltaBaja");

// The data form of the table: the one whose events carry its own data object (the
// table's own form), else the first that writes the table.
const TZULFormDef& FormOf(const TZULAppFile& file, const QString& table) {
  const TZULFormDef* found = nullptr;
  for (const TZULFormDef& def : file.Forms()) {
    if (def.updateTable.compare(table, Qt::CaseInsensitive) != 0) continue;
    // A form counts as the table's own when it has no separate form object or its form object is
    // its data object. The first such form is returned at once; otherwise the first form that
    // writes the table (case-insensitively) is kept.
    const bool own = def.formObjectId == 0 || def.formObjectId == def.dataObjectId;
    if (own) return def;
    if (!found) found = &def;
  }
  if (!found)
    throw Exception(QStringLiteral("Ningún formulario del programa escribe en la tabla «%1»").arg(table));
  return *found;
}

bool Truth(const QString& text, bool& value) {
  // Recognises yes/no spellings after trimming and lowering case, e.g. " Sí " becomes "sí" and
  // gives true. Any other text returns false and leaves `value` untouched.
  static const QStringList yes = {QStringLiteral("1"),        QStringLiteral("-1"), QStringLiteral("s"),
                                  QStringLiteral("si"),       QStringLiteral("sí"), QStringLiteral("true"),
                                  QStringLiteral("verdadero")};
  static const QStringList no = {QStringLiteral("0"), QStringLiteral("n"), QStringLiteral("no"),
                                 QStringLiteral("false"), QStringLiteral("falso")};
  const QString t = text.trimmed().toLower();
  if (yes.contains(t)) return value = true, true;
  if (no.contains(t)) return value = false, true;
  return false;
}

}  // namespace

QVariant TypedFieldValue(const QString& text, int fieldType) {
  const auto type = static_cast<TFieldType>(fieldType);
  // Blank or all-space text is null for every field type, so an empty value clears the field
  // instead of failing to parse.
  if (text.trimmed().isEmpty()) return QVariant();
  if (type == TFieldType::ftBoolean) {
    bool value = false;
    if (!Truth(text, value))
      throw EConvertError(QStringLiteral("«%1» no es un valor de sí o no (1/0, S/N, true/false)").arg(text));
    return value;
  }
  // A text is kept as typed, spaces and all, as the form's edit keeps it.
  if (type == TFieldType::ftString || type == TFieldType::ftWideString || type == TFieldType::ftMemo)
    return text;
  // Dates, amounts and the other kinds go through the display formats' parser, on the trimmed
  // text.
  return TZULDisplayFormats::ParseText(text.trimmed(), type);
}

TFormRecord::TFormRecord(TRunSession& session, const QString& table) {
  const TZULFormDef& def = FormOf(session.App().AppFile(), table);
  m_table = def.updateTable;
  // The form is built from its definition node with no parent and is owned by `m_form`. A form
  // without a dataset is refused, because every other member dereferences DataSet().
  m_form.reset(session.App().ObreComponent(def.node, nullptr));
  if (!m_form || !m_form->DataSet())
    throw Exception(QStringLiteral("No se ha podido abrir el formulario de la tabla «%1»").arg(m_table));
}

TFormRecord::~TFormRecord() = default;

TSQLDataSet& TFormRecord::DataSet() const { return *m_form->DataSet(); }

void TFormRecord::Locate(const QString& key) {
  static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
  bool ok = false;
  // Only digits-only keys reach toLongLong, so "-3" or " 12" are refused as not found. A digit
  // string too large for qlonglong also leaves `ok` false.
  const qlonglong value = wholeNumber.match(key).hasMatch() ? key.toLongLong(&ok) : 0;
  if (!ok || !DataSet().Locate(DataSet().KeyField(), value))
    throw Exception(
        QStringLiteral("No existe ningún registro con la clave %1 en la tabla %2").arg(key, m_table));
}

void TFormRecord::Type(const TTypedValues& values) {
  for (const auto& [name, text] : values) {
    TField* field = DataSet().FindField(name);
    if (!field) throw Exception(QStringLiteral("La tabla %1 no tiene el campo «%2»").arg(m_table, name));
    // The key field is refused by name, case-insensitively, since the program assigns it; Add
    // reads it back after Post.
    if (field->FieldName().compare(DataSet().KeyField(), Qt::CaseInsensitive) == 0)
      throw Exception(
          QStringLiteral("La clave %1 la da el programa; no se puede escribir").arg(field->FieldName()));
    // The form's edit takes no more than the field holds; a longer text is refused
    // rather than cut.
    const bool isText =
        field->DataType() == TFieldType::ftString || field->DataType() == TFieldType::ftWideString;
    if (isText && field->Size() > 0 && text.size() > field->Size()) {
      throw Exception(QStringLiteral("El campo %1 admite como máximo %2 caracteres; el valor tiene %3")
                          .arg(field->FieldName())
                          .arg(field->Size())
                          .arg(text.size()));
    }
    // Each value goes through the field's SetValue in the order given, so the form's change rules
    // run in that order too.
    field->SetValue(TypedFieldValue(text, static_cast<int>(field->DataType())));
  }
}

QVariant TFormRecord::Add(const TTypedValues& values) {
  DataSet().Append();
  Type(values);
  DataSet().Post();
  // The key is read after Post, when the appended record has been given one.
  return DataSet().FieldByName(DataSet().KeyField()).Value();
}

void TFormRecord::Set(const QString& key, const TTypedValues& values) {
  Locate(key);
  // Edit follows Locate so that the typed values go to the record that was found.
  DataSet().Edit();
  Type(values);
  DataSet().Post();
}

void TFormRecord::Delete(const QString& key) {
  Locate(key);
  DataSet().Delete();
}

TField* TFormRecord::ActiveFlag() const {
  // Looks for the one of these six activatable entities whose table is this one and returns its
  // flag field from the dataset, or null when none matches.
  for (const TEntidadActiva entidad :
       {TEntidadActiva::Centro, TEntidadActiva::Curso, TEntidadActiva::Grupo, TEntidadActiva::Matricula,
        TEntidadActiva::Alumno, TEntidadActiva::Profesor}) {
    const TActiveRecord& record = Activation::Record(entidad);
    if (record.table.compare(m_table, Qt::CaseInsensitive) == 0) return DataSet().FindField(record.flagField);
  }
  return nullptr;
}

bool TFormRecord::SetActive(const QString& key, bool active) {
  Locate(key);
  TZULControl* button = m_form->FindControl(kActivationButton);
  TField* flag = ActiveFlag();
  if (!button || !flag)
    throw Exception(QStringLiteral("Los registros de la tabla %1 no se activan ni desactivan").arg(m_table));
  // The button switches the record: pressing it on a record already in that state
  // would do the opposite of what was asked.
  if (flag->AsBoolean() == active) {
    throw Exception(
        active ? QStringLiteral("El registro %1 de la tabla %2 ya está activo").arg(key, m_table)
               : QStringLiteral("El registro %1 de la tabla %2 ya no está activo").arg(key, m_table));
  }
  button->Click();
  // The record is located again after the click, before its flag is read. A switch that was not
  // made leaves the flag as it was, so the comparison gives false.
  Locate(key);
  return ActiveFlag()->AsBoolean() == active;
}
