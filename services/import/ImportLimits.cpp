/*
 * Turns each import bound into a check that throws Exception with a Spanish reason naming the
 * bound, formatted by Count. TTableBudget keeps running totals of cells and text for one table, so
 * that repeated rows and cells are charged before they are written out. Products and sums are
 * tested by division or subtraction, so large counts cannot overflow the comparison.
 */
#include "services/import/ImportLimits.h"

#include "platform/core/Exceptions.h"
#include "services/import/ImportSource.h"

namespace {

// As Spanish writes numbers: points between thousands from five digits on (1000, 32.767).
QString Count(qint64 number) {
  // A point goes before every third digit from the right, only from five digits on: 1000 stays
  // "1000", 32767 gives "32.767", 5000000 gives "5.000.000".
  QString digits = QString::number(number);
  if (digits.size() > 4)
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u'.');
  return digits;
}

[[noreturn]] void Refuse(const QString& what) {
  throw Exception(QStringLiteral("El archivo tiene %1; no se puede importar").arg(what));
}

}  // namespace

namespace ImportLimits {

void CheckColumns(qsizetype columns) {
  if (columns > kColumns) Refuse(QStringLiteral("más de %1 columnas").arg(Count(kColumns)));
}

void CheckRows(qsizetype rows) {
  if (rows > kRows) Refuse(QStringLiteral("más de %1 filas").arg(Count(kRows)));
}

void CheckCells(qsizetype rows, qsizetype columns) {
  // A table with no columns passes. Otherwise the division keeps the product from overflowing:
  // 1000 columns allow 5000 rows, and 5001 rows are refused.
  if (columns > 0 && rows > kCells / columns) Refuse(QStringLiteral("más de %1 celdas").arg(Count(kCells)));
}

void CheckField(qsizetype chars) {
  if (chars > kFieldChars) Refuse(QStringLiteral("un campo de más de %1 caracteres").arg(Count(kFieldChars)));
}

void CheckDepth(int depth) {
  if (depth > kXmlDepth) Refuse(QStringLiteral("elementos anidados a más de %1 niveles").arg(kXmlDepth));
}

void CheckFileBytes(qint64 bytes) {
  // The shift gives whole megabytes, so the reason reads "más de 256 MB".
  if (bytes > kFileBytes) Refuse(QStringLiteral("más de %1 MB").arg(Count(kFileBytes >> 20)));
}

void TTableBudget::Field(qsizetype chars, qsizetype copies) {
  CheckField(chars);
  Text(chars, copies);
}

void TTableBudget::Text(qsizetype chars, qsizetype copies) {
  // An empty field costs nothing, and the test on chars avoids dividing by zero. m_text never
  // passes kTextChars, so the room left is never negative.
  if (chars > 0 && copies > (kTextChars - m_text) / chars)
    Refuse(QStringLiteral("más de %1 caracteres de texto").arg(Count(kTextChars)));
  m_text += chars * copies;
}

void TTableBudget::Cells(qsizetype count) {
  // m_cells stays at most kCells, so comparing against the room left cannot overflow.
  if (count > kCells - m_cells) Refuse(QStringLiteral("más de %1 celdas").arg(Count(kCells)));
  m_cells += count;
}

}  // namespace ImportLimits

void RefuseInvalidFile(const QString& file, const QString& kind) {
  throw Exception(QStringLiteral("El archivo %1 no es un archivo %2 válido o está dañado").arg(file, kind));
}
