#pragma once
// The text forms of report-card concepts and grades.
//
// A concept's definition (the "ValoresConc" fields of formats and cards) is
// "{sub1|sub2|...}{value1|value2|...}": its subconcepts, then its possible values; a
// concept without subconcepts starts with "{}". Items lose "=", "{", "|" and "}" and
// keep everything else, empty ones too. A definition that does not start with "{" is
// of the older plain form: no subconcepts, one possible value per line (a line of a
// text without braces split at "|" too).
//
// A grade (the "ValorConc" fields of the grade rows) is the student's values in
// subconcept order, cleaned the same way and joined by "|"; without subconcepts, the
// single value. Decoding a grade gives back every item encoded, a trailing empty one
// too (an empty text counts as no item).

#include <QString>
#include <QStringList>

namespace GradeCodec {

// The longest definition a field keeps.
constexpr int kLargoMaximo = 255;

struct TDefinition {
  QStringList subconceptos;
  QStringList valores;
};

// The item without "=", "{", "|" and "}".
QString Limpia(const QString& item);
// The items cleaned and joined by "|".
QString Une(const QStringList& items);
// The pieces between "|" separators, from left to right; an empty text gives none.
QStringList Divide(const QString& text);

QString EncodeDefinition(const TDefinition& definicion);
TDefinition DecodificaValoresConcepto(const QString& text);
// Raises "Demasiado largo..." when the definition's encoding has 256 characters or more.
void ExigeLargo(const TDefinition& definicion);

inline QString EncodeGrade(const QStringList& valores) { return Une(valores); }
inline QStringList DecodeGrade(const QString& nota) { return Divide(nota); }
// A grade as a person reads it in a cell: the subconcepts' values on one line apart
// ("Notable · Excelente"), "—" for one not graded yet; a single value as it is, and
// nothing when no subconcept has a value.
QString GradeText(const QString& nota);

}  // namespace GradeCodec
