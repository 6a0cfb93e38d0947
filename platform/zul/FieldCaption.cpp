/*
 * Turns schema field names into readable captions and strips control captions down to column
 * headings. ReadableFieldName drops a trailing table suffix, splits the rest into words with one
 * regular expression, and maps each word through a fixed table of abbreviations and unaccented
 * spellings. It then lowercases every word after the first unless the word is an acronym.
 */
#include "platform/zul/FieldCaption.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Words of the schema's field names as a person writes them.
QString Word(const QString& word) {
  // Each split piece is compared exactly and case-sensitively against these names; a piece not
  // listed comes back unchanged.
  static const struct {
    const char* name;
    const char* text;
  } kWords[] = {{"ID", "Clave"},
                {"Telf", "Teléfono"},
                {"Telefono", "Teléfono"},
                {"EMail", "Correo electrónico"},
                {"Email", "Correo electrónico"},
                {"Codigo", "Código"},
                {"Cod", "Código"},
                {"Descripcion", "Descripción"},
                {"Descr", "Descripción"},
                {"Poblacion", "Población"},
                {"Direccion", "Dirección"},
                {"Matricula", "Matrícula"},
                {"Numero", "Número"},
                {"Ano", "Año"},
                {"Razon", "Razón"},
                {"Situacion", "Situación"},
                {"Devolucion", "Devolución"},
                {"Liquidacion", "Liquidación"},
                {"Nac", "Nacimiento"},
                {"Conc", "Concepto"},
                {"Dto", "Descuento"},
                {"Iva", "IVA"},
                {"TPC", "%"},
                {"N", "Nº"}};
  for (const auto& w : kWords)
    if (word == QLatin1String(w.name)) return QString::fromUtf8(w.text);
  return word;
}

}  // namespace

QString ReadableFieldName(const QString& field) {
  QString name = field.trimmed();
  // Removes a final "T" plus two digits, so "NombreCompletoT01" becomes "NombreCompleto".
  static const QRegularExpression kTable(QStringLiteral("T\\d\\d$"));
  name.remove(kTable);
  // The order of the alternatives matters. EMail and Email come first so each stays one word. "ID"
  // before a capitalised run splits "IDAlumno" into ID and Alumno. An uppercase run not followed
  // by a lowercase letter keeps acronyms whole, so "NMatricula" gives N and Matricula. Digits form
  // their own word, so "Telf1" gives Telf and 1.
  static const QRegularExpression kWord(
      QStringLiteral("EMail|Email|TPC|ID(?=[A-Z][a-z])|[A-Z]+(?![a-z])|[A-Z]?[a-z]+|\\d+"));
  QStringList raw;
  for (auto it = kWord.globalMatch(name); it.hasNext();) raw << it.next().captured();
  // A key names what it points to ("IDAlumno": the student), "ID" alone the record's key.
  if (raw.size() > 1 && raw.first() == QLatin1String("ID")) raw.removeFirst();
  QStringList words;
  for (const QString& piece : raw) {
    QString word = Word(piece);
    // Only the first word keeps its capital, acronyms ("NIF") theirs.
    if (!words.isEmpty() && word.size() > 1 && word.at(1).isLower()) word[0] = word.at(0).toLower();
    words << word;
  }
  // When nothing matched, for example an empty name or one that was only the suffix, the field
  // comes back exactly as given.
  return words.isEmpty() ? field : words.join(QLatin1Char(' '));
}

// Removes every '&', so "&Nombre: " gives "Nombre". The colon is dropped only after trimming, and
// the second trim removes a space that stood before it.
QString PlainCaption(QString caption) {
  caption.remove(QLatin1Char('&'));
  caption = caption.trimmed();
  if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
  return caption.trimmed();
}
