/*
 * Writes the application file model to JSON and reads it back through TZULAppFileReader, and looks
 * up and adds forms and reports. ToJson walks the header fields, then the tree from its root nodes
 * down, then each form with its nested controls, then each report. It leaves out empty texts and
 * default flags so that the reader's defaults restore them. Loading goes from the stream to a
 * bounded byte read to TZULAppFileReader::Read, and the result replaces the whole object only
 * after it has parsed and passed its checks. The built-in application goes through the same
 * reader, and AddForm and AddReport refuse the duplicates that loading refuses.
 */
#include "platform/zul/TZULAppFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <optional>
#include <utility>

#include "platform/core/BoundedRead.h"
#include "platform/core/Exceptions.h"
#include "platform/core/JsonBytes.h"
#include "platform/core/SystemErrorText.h"
#include "platform/core/Variants.h"
#include "platform/zul/TZULAppFileReader.h"

const QString TZULAppFile::DataSetComponent = QStringLiteral("DadesQry");
const QString TZULAppFile::QueryComponent = QStringLiteral("DATASETSQL");
const QString TZULAppFile::GridComponent = QStringLiteral("DBGrid");
const QString TZULAppFile::DataSourceComponent = QStringLiteral("DataSource");

// A grid control named "Lines" gives "LinesDataSet"; the reader registers this name for each Grid
// so that button arguments may refer to it.
QString TZULAppFile::DetailDataSetComponent(const QString& gridControl) {
  return gridControl + QStringLiteral("DataSet");
}

QString TZULAppFile::DetailDataSourceComponent(const QString& gridControl) {
  return gridControl + QStringLiteral("DataSource");
}

namespace {

// Both ControlKindName and ControlKindFromName scan this table linearly, so a kind missing here is
// written as "Other" and a name missing here is rejected when read.
constexpr std::array<std::pair<TZULControlKind, const char*>, 16> kKindNames{{
    {TZULControlKind::Panel, "Panel"},
    {TZULControlKind::Label, "Label"},
    {TZULControlKind::Button, "Button"},
    {TZULControlKind::SpeedButton, "SpeedButton"},
    {TZULControlKind::CheckBox, "CheckBox"},
    {TZULControlKind::DBCheckBox, "DBCheckBox"},
    {TZULControlKind::DBEdit, "DBEdit"},
    {TZULControlKind::DBMemo, "DBMemo"},
    {TZULControlKind::DBDate, "DBDate"},
    {TZULControlKind::DBTime, "DBTime"},
    {TZULControlKind::DBLookup, "DBLookup"},
    {TZULControlKind::DBRadioGroup, "DBRadioGroup"},
    {TZULControlKind::DateTimePicker, "DateTimePicker"},
    {TZULControlKind::Grid, "Grid"},
    {TZULControlKind::Other, "Other"},
    {TZULControlKind::Component, "Component"},
}};

// A value that Var::IsNullOrEmpty accepts becomes null, integer types go out as 64-bit numbers,
// doubles and floats as numbers, and any other type as its text. The reader brings back an
// integral number within int range as int and a larger one as double.
QJsonValue ScalarJson(const QVariant& v) {
  if (Var::IsNullOrEmpty(v)) return QJsonValue(QJsonValue::Null);
  switch (v.metaType().id()) {
    case QMetaType::Bool:
      return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
      return QJsonValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return v.toDouble();
    default:
      return v.toString();
  }
}

// Empty texts are left out; the reader gives an empty string for a missing key, so the value comes
// back the same.
void PutText(QJsonObject& o, const char* key, const QString& value) {
  if (!value.isEmpty()) o.insert(QLatin1String(key), value);
}

QJsonArray ColumnsJson(const std::vector<TZULColumnDef>& columns) {
  QJsonArray list;
  for (const TZULColumnDef& c : columns) {
    QJsonObject o{{QStringLiteral("field"), c.field}};
    PutText(o, "caption", c.caption);
    if (c.width != 0) o.insert(QStringLiteral("width"), c.width);
    list.append(o);
  }
  return list;
}

// Writes a control and, recursively, the controls inside it. Flags are written only when they
// differ from the reader's defaults (enabled and visible true, readOnly false).
QJsonObject ControlJson(const TZULControlDef& c) {
  QJsonObject o{{QStringLiteral("name"), c.name}, {QStringLiteral("kind"), ControlKindName(c.kind)}};
  PutText(o, "caption", c.caption);
  PutText(o, "field", c.dataField);
  PutText(o, "dataSet", c.dataSetName);
  if (!c.enabled) o.insert(QStringLiteral("enabled"), false);
  if (!c.visible) o.insert(QStringLiteral("visible"), false);
  if (c.readOnly) o.insert(QStringLiteral("readOnly"), true);
  if (!c.items.isEmpty()) o.insert(QStringLiteral("items"), QJsonArray::fromStringList(c.items));
  if (!c.itemValues.isEmpty()) {
    QJsonArray values;
    for (const QVariant& v : c.itemValues) values.append(ScalarJson(v));
    o.insert(QStringLiteral("values"), values);
  }
  // The lookup and detail blocks are written only when their SQL is set, because the reader
  // requires sql in either block whenever the block is present.
  if (!c.lookup.sql.isEmpty()) {
    o.insert(QStringLiteral("lookup"), QJsonObject{{QStringLiteral("sql"), c.lookup.sql},
                                                   {QStringLiteral("keyField"), c.lookup.keyField},
                                                   {QStringLiteral("displayField"), c.lookup.displayField}});
  }
  PutText(o, "procedure", c.procedure);
  PutText(o, "dataSourceClass", c.dataSourceClass);
  PutText(o, "class", c.className);
  if (!c.properties.isEmpty()) {
    QJsonObject properties;
    for (auto it = c.properties.cbegin(); it != c.properties.cend(); ++it)
      properties.insert(it.key(), ScalarJson(it.value()));
    o.insert(QStringLiteral("properties"), properties);
  }
  if (!c.arguments.empty()) {
    QJsonArray args;
    for (const TZULArgumentDef& a : c.arguments) {
      // An object reference goes out as {"object": name} and a plain value as a scalar; the reader
      // tells them apart by whether the element is a JSON object.
      args.append(a.object.isEmpty() ? ScalarJson(a.value)
                                     : QJsonObject{{QStringLiteral("object"), a.object}});
    }
    o.insert(QStringLiteral("arguments"), args);
  }
  if (!c.detail.sql.isEmpty()) {
    QJsonObject d{{QStringLiteral("dataObject"), c.detail.dataObjectId},
                  {QStringLiteral("sql"), c.detail.sql},
                  {QStringLiteral("masterField"), c.detail.masterField}};
    PutText(d, "detailField", c.detail.detailField);
    PutText(d, "updateTable", c.detail.updateTable);
    PutText(d, "keyField", c.detail.keyField);
    if (!c.detail.columns.empty()) d.insert(QStringLiteral("columns"), ColumnsJson(c.detail.columns));
    o.insert(QStringLiteral("detail"), d);
  }
  if (!c.controls.empty()) {
    QJsonArray children;
    for (const TZULControlDef& child : c.controls) children.append(ControlJson(child));
    o.insert(QStringLiteral("controls"), children);
  }
  return o;
}

QJsonArray TreeJson(const TTreeZUL& tree, const QList<int>& numbers) {
  QJsonArray list;
  for (int n : numbers) {
    const TTreeNodeZUL* node = tree.FindNode(n);
    QJsonObject o{{QStringLiteral("node"), node->number}, {QStringLiteral("kind"), node->kind}};
    PutText(o, "text", node->text);
    PutText(o, "procedure", node->procedure);
    if (!node->children.isEmpty()) o.insert(QStringLiteral("children"), TreeJson(tree, node->children));
    list.append(o);
  }
  return list;
}

}  // namespace

QString ControlKindName(TZULControlKind kind) {
  for (const auto& [k, name] : kKindNames) {
    if (k == kind) return QLatin1String(name);
  }
  return QStringLiteral("Other");
}

// The match ignores case, so "dbedit" gives DBEdit. An unknown name sets Other and returns false,
// while the name "Other" itself sets Other and returns true.
bool ControlKindFromName(const QString& name, TZULControlKind& kind) {
  for (const auto& [k, text] : kKindNames) {
    if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
      kind = k;
      return true;
    }
  }
  kind = TZULControlKind::Other;
  return false;
}

void TZULAppFile::Clear() { *this = TZULAppFile(); }

bool TZULAppFile::IsEmpty() const { return m_tree.Count() == 0 && m_forms.empty() && m_reports.empty(); }

// Read builds a separate object and throws before anything is assigned, so a file that fails
// leaves this one unchanged.
void TZULAppFile::LoadFromJson(const QByteArray& json) { *this = TZULAppFileReader::Read(json); }

QByteArray TZULAppFile::ToJson() const {
  QJsonObject root{{QStringLiteral("format"), TZULAppFileReader::kFormatName},
                   {QStringLiteral("version"), TZULAppFileReader::kFormatVersion},
                   {QStringLiteral("saveCounter"), m_saveCounter}};
  // An unset date is left out; the text carries no zone, and the reader marks what it reads as
  // UTC.
  if (m_fileDate.isValid()) {
    root.insert(QStringLiteral("fileDate"), m_fileDate.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
  }
  PutText(root, "generatorId", m_generatorId);
  // The tree as the file holds it, whatever the mode.
  TTreeZUL real = m_tree;
  // The mode is switched on a copy, so this const method leaves m_tree's own mode untouched.
  real.SetRealTree(true);
  root.insert(QStringLiteral("tree"), TreeJson(real, real.RootNodes()));
  QJsonArray forms;
  for (const TZULFormDef& f : m_forms) {
    QJsonObject o{{QStringLiteral("node"), f.node},
                  {QStringLiteral("dataObject"), f.dataObjectId},
                  {QStringLiteral("name"), f.name},
                  {QStringLiteral("sql"), f.sql}};
    // A formObject of 0 means the data object's identifier, so it is written only when set; the
    // reader leaves it at 0 when the key is absent.
    if (f.formObjectId > 0) o.insert(QStringLiteral("formObject"), f.formObjectId);
    PutText(o, "caption", f.caption);
    PutText(o, "updateTable", f.updateTable);
    PutText(o, "keyField", f.keyField);
    if (f.toolWindow) o.insert(QStringLiteral("toolWindow"), true);
    if (!f.columns.empty()) o.insert(QStringLiteral("columns"), ColumnsJson(f.columns));
    QJsonArray controls;
    for (const TZULControlDef& c : f.controls) controls.append(ControlJson(c));
    if (!controls.isEmpty()) o.insert(QStringLiteral("controls"), controls);
    forms.append(o);
  }
  root.insert(QStringLiteral("forms"), forms);
  QJsonArray reports;
  for (const TZULReportDef& r : m_reports) {
    reports.append(QJsonObject{{QStringLiteral("id"), r.id},
                               {QStringLiteral("name"), r.name},
                               {QStringLiteral("kind"), r.kind},
                               {QStringLiteral("payload"), r.payload}});
  }
  root.insert(QStringLiteral("reports"), reports);
  return JsonBytes(QJsonDocument(root));
}

void TZULAppFile::LoadFromStream(QIODevice& stream) {
  // The full application is a few hundred kilobytes: a file of many megabytes is not one.
  constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
  // ReadAll gives no value when the content exceeds the limit, here 64 MiB (67,108,864 bytes).
  const std::optional<QByteArray> read = BoundedRead::ReadAll(stream, kMaxFileSize);
  if (!read)
    throw EFileError(QStringLiteral("El archivo de aplicación ") + BoundedRead::TooLarge(kMaxFileSize));
  const QByteArray& json = *read;
  // An empty read is refused before parsing, with a message about an empty or unreadable file
  // rather than a JSON syntax error.
  if (json.isEmpty())
    throw EFileError(QStringLiteral("El archivo de aplicación está vacío o no se puede leer"));
  LoadFromJson(json);
}

void TZULAppFile::SaveToStream(QIODevice& stream) const {
  const QByteArray json = ToJson();
  // A write that fails or stops short (write returns -1 or fewer bytes) raises EFileError with the
  // device's error text in Spanish.
  if (stream.write(json) != json.size()) {
    throw EFileError(QStringLiteral("No se pudo escribir el archivo de aplicación: %1")
                         .arg(SystemErrorText::Spanish(stream.errorString())));
  }
}

// The compiled-in JSON passes the same parsing and checks as a file read from disk.
TZULAppFile TZULAppFile::BuiltIn() { return TZULAppFileReader::Read(BuiltInJson()); }

// Node numbers are unique among forms because Read and AddForm both refuse a second form for a
// node.
const TZULFormDef* TZULAppFile::FindForm(int node) const {
  for (const TZULFormDef& f : m_forms) {
    if (f.node == node) return &f;
  }
  return nullptr;
}

// Data object identifiers are not checked for uniqueness, so this returns the first form in file
// order that uses one.
const TZULFormDef* TZULAppFile::FindFormByDataObject(int dataObjectId) const {
  for (const TZULFormDef& f : m_forms) {
    if (f.dataObjectId == dataObjectId) return &f;
  }
  return nullptr;
}

void TZULAppFile::AddForm(const TZULFormDef& form) {
  // The form is checked by the loading rules, with messages naming it as "formulario" plus its
  // node, and then refused if its node already has a form. It is copied in only after both checks
  // pass.
  TZULAppFileReader::CheckForm(form, QStringLiteral("formulario %1").arg(form.node));
  if (FindForm(form.node)) {
    throw EFileError(QStringLiteral("El nodo %1 ya tiene formulario").arg(form.node));
  }
  m_forms.push_back(form);
}

const TZULReportDef* TZULAppFile::FindReport(int id) const {
  for (const TZULReportDef& r : m_reports) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

void TZULAppFile::AddReport(const TZULReportDef& report) {
  // Only the identifier is checked here: it must be above zero and not already used. Unlike
  // loading, an empty name is accepted.
  if (report.id <= 0 || FindReport(report.id)) {
    throw EFileError(QStringLiteral("Identificador de informe no válido o repetido: %1").arg(report.id));
  }
  m_reports.push_back(report);
}
