/*
 * Turns a database field name into a caption. If a grid column matches the field name
 * case-insensitively and has a non-empty caption, that caption is used. Otherwise the name loses a
 * trailing table suffix, is split into words, and known abbreviations are replaced with written
 * Spanish words.
 */
#include "ui/sms/SmsFieldCaption.h"

#include <QRegularExpression>

#include "platform/zul/TDBGrid.h"
#include "platform/zul/TSQLDataSet.h"

namespace {

// Words of the schema's field names as a person writes them.
QString Word(const QString& word) {
  static const struct {
    const char* name;
    const char* text;
  } kWords[] = {{"ID", "Clave"},
                {"Telf", "Teléfono"},
                {"EMail", "Correo electrónico"},
                {"Email", "Correo electrónico"},
                {"Codigo", "Código"},
                {"Poblacion", "Población"},
                {"Direccion", "Dirección"},
                {"Matricula", "Matrícula"},
                {"Numero", "Número"},
                {"N", "Nº"}};
  // The match is exact and case-sensitive; a word with no entry is returned unchanged.
  for (const auto& w : kWords)
    if (word == QLatin1String(w.name)) return QString::fromUtf8(w.text);
  return word;
}

}  // namespace

QString SmsFieldCaption(const QString& field, const TDBGrid* grid) {
  if (grid != nullptr) {
    for (const TDBGrid::Column& column : grid->Columns())
      if (column.fieldName.compare(field, Qt::CaseInsensitive) == 0 && !column.caption.isEmpty())
        return column.caption;
  }
  QString name = field.trimmed();
  // Removes a trailing T followed by two digits; for example, "CodigoT01" becomes "Codigo".
  static const QRegularExpression kTable(QStringLiteral("T\\d\\d$"));
  name.remove(kTable);
  // For example, "TelfCliente" splits into "Telf" and "Cliente", giving "Teléfono cliente". "NIF"
  // stays one word because [A-Z]+ stops before a capital that is followed by a lowercase letter.
  static const QRegularExpression kWord(QStringLiteral("EMail|Email|[A-Z]+(?![a-z])|[A-Z]?[a-z]+|\\d+"));
  QStringList words;
  for (auto it = kWord.globalMatch(name); it.hasNext();) {
    QString word = Word(it.next().captured());
    // Only the first word keeps its capital, acronyms ("NIF") theirs.
    if (!words.isEmpty() && word.size() > 1 && word.at(1).isLower()) word[0] = word.at(0).toLower();
    words << word;
  }
  // A name that yields no words, such as an empty one or one made only of symbols, returns the
  // field unchanged.
  return words.isEmpty() ? field : words.join(QLatin1Char(' '));
}
