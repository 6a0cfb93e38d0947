// make_lite_application EXT.ZUL LITE.ZUL: writes the lite edition's application file
// from the full edition's, so that both editions' forms have one source. The lite
// file has its own root node, no form of a table or procedure that only the full
// edition has (incidents, report cards, grades, absences, settlements), no detail
// grid over such a table, and speaks of receipts where the full file speaks of
// invoices.
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <cstdio>

#include "domain/dispatch/RulesEdition.h"
#include "domain/registration/LiteEditionProcesses.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SafeFile.h"
#include "schema/SchemaDefinition.h"

namespace {

// Each caption of the full file that names invoices, and the lite one.
const struct {
  const char* full;
  const char* lite;
} kReceiptCaptions[] = {
    {"Factura", "Recibo"},
    {"Facturas", "Recibos"},
    {"Facturas=Ctrl+F", "Recibos=Ctrl+F"},
    {"Generar facturas del mes…", "Generar recibos del mes…"},
    {"Texto de la factura", "Texto del recibo"},
    {"Líneas de la factura", "Líneas del recibo"},
    {"Acciones sobre las facturas", "Acciones sobre los recibos"},
    {"Series de facturas", "Series de recibos"},
    {"Siguiente número de factura", "Siguiente número de recibo"},
    {"Facturas pendientes de cobro", "Recibos pendientes de cobro"},
    {"Facturas cobradas y devueltas", "Recibos cobrados y devueltos"},
    {"Listado de facturas pendientes de cobro", "Listado de recibos pendientes de cobro"},
    {"Cobrada", "Cobrado"},
    {"Devuelta", "Devuelto"},
};

QString U(const char* text) { return QString::fromUtf8(text); }

// The tables of the full edition that the lite edition lacks.
QStringList FullOnlyTables() {
  QStringList tables;
  const QStringList lite = SchemaDefinition::CaptionList(SchemaEdition::Lite).split(QLatin1Char('\n'));
  for (const QString& line : SchemaDefinition::CaptionList(SchemaEdition::Full).split(QLatin1Char('\n'))) {
    if (!lite.contains(line)) tables << line.section(QLatin1Char('='), 0, 0);
  }
  return tables;
}

bool ReadsFullOnlyTable(const QString& text, const QStringList& tables) {
  for (const QString& table : tables) {
    if (text.contains(table, Qt::CaseInsensitive)) return true;
  }
  return false;
}

bool FullOnlyProcedure(const QString& name) {
  for (const QLatin1StringView procedure : RulesEdition::kFullOnlyProcedures) {
    if (name == procedure) return true;
  }
  return false;
}

void Reword(QJsonObject& object, const char* key) {
  const QString text = object.value(QLatin1String(key)).toString();
  for (const auto& caption : kReceiptCaptions) {
    if (text == U(caption.full)) object.insert(QLatin1String(key), U(caption.lite));
  }
}

// Drops the controls over full-only tables; rewords the captions of the others.
QJsonArray LiteControls(const QJsonArray& controls, const QStringList& tables) {
  QJsonArray kept;
  for (const QJsonValue& value : controls) {
    QJsonObject control = value.toObject();
    const QString detail =
        QString::fromUtf8(QJsonDocument(control.value(QLatin1String("detail")).toObject()).toJson());
    const QString lookup =
        QString::fromUtf8(QJsonDocument(control.value(QLatin1String("lookup")).toObject()).toJson());
    if (ReadsFullOnlyTable(detail + lookup, tables)) continue;
    Reword(control, "caption");
    if (control.contains(QLatin1String("controls")))
      control.insert(QLatin1String("controls"),
                     LiteControls(control.value(QLatin1String("controls")).toArray(), tables));
    kept.append(control);
  }
  return kept;
}

bool UsesFullOnlyProcedure(const QJsonArray& controls) {
  for (const QJsonValue& value : controls) {
    const QJsonObject control = value.toObject();
    if (FullOnlyProcedure(control.value(QLatin1String("procedure")).toString())) return true;
    if (UsesFullOnlyProcedure(control.value(QLatin1String("controls")).toArray())) return true;
  }
  return false;
}

QJsonArray LiteTree(const QJsonArray& nodes, const QSet<int>& dropped) {
  QJsonArray kept;
  for (const QJsonValue& value : nodes) {
    QJsonObject node = value.toObject();
    if (dropped.contains(node.value(QLatin1String("node")).toInt())) continue;
    Reword(node, "text");
    if (node.contains(QLatin1String("children")))
      node.insert(QLatin1String("children"),
                  LiteTree(node.value(QLatin1String("children")).toArray(), dropped));
    kept.append(node);
  }
  return kept;
}

QJsonObject LiteApplication(QJsonObject file) {
  const QStringList tables = FullOnlyTables();
  QSet<int> dropped;
  QJsonArray forms;
  for (const QJsonValue& value : file.value(QLatin1String("forms")).toArray()) {
    QJsonObject form = value.toObject();
    const QJsonArray controls = form.value(QLatin1String("controls")).toArray();
    // A form of a full-only table, or one made for a full-only procedure (attendance).
    if (ReadsFullOnlyTable(form.value(QLatin1String("updateTable")).toString() + QLatin1Char(' ') +
                               form.value(QLatin1String("sql")).toString(),
                           tables) ||
        UsesFullOnlyProcedure(controls)) {
      dropped.insert(form.value(QLatin1String("node")).toInt());
      continue;
    }
    Reword(form, "caption");
    QJsonArray columns;
    for (const QJsonValue& column : form.value(QLatin1String("columns")).toArray()) {
      QJsonObject c = column.toObject();
      Reword(c, "caption");
      columns.append(c);
    }
    if (form.contains(QLatin1String("columns"))) form.insert(QLatin1String("columns"), columns);
    form.insert(QLatin1String("controls"), LiteControls(controls, tables));
    forms.append(form);
  }
  QJsonArray tree = LiteTree(file.value(QLatin1String("tree")).toArray(), dropped);
  // The root node names the program it belongs to (checked at start-up).
  QJsonObject root = tree.at(0).toObject();
  root.insert(QLatin1String("text"), QStringLiteral("ZUL-Lumaresca 2014 LITE"));
  tree.replace(0, root);
  QJsonArray reports;
  for (const QJsonValue& value : file.value(QLatin1String("reports")).toArray()) {
    QJsonObject report = value.toObject();
    Reword(report, "name");
    reports.append(report);
  }
  file.insert(QLatin1String("generatorId"), QStringLiteral("lumaresca-lite"));
  file.insert(QLatin1String("tree"), tree);
  file.insert(QLatin1String("forms"), forms);
  file.insert(QLatin1String("reports"), reports);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_lite_application EXT.ZUL LITE.ZUL\n");
    return 2;
  }
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "make_lite_application: cannot read %s\n", argv[1]);
    return 1;
  }
  QJsonParseError error;
  const QJsonDocument full = QJsonDocument::fromJson(in.readAll(), &error);
  if (!full.isObject()) {
    std::fprintf(stderr, "make_lite_application: %s\n", qPrintable(error.errorString()));
    return 1;
  }
  // Written whole or not at all: a full disk must not leave the build a cut file.
  try {
    TSafeFile::WriteWhole(QString::fromLocal8Bit(argv[2]),
                          QJsonDocument(LiteApplication(full.object())).toJson(QJsonDocument::Indented));
  } catch (const Exception& e) {
    std::fprintf(stderr, "make_lite_application: %s\n", qPrintable(e.Message()));
    return 1;
  }
  return 0;
}
