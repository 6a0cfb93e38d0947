#pragma once
// The month and year placeholders of a billing concept's text, replaced when an
// invoice line is written: "[AÑO]", "[MES]", "[MES1]".."[MES12]" (the billed month
// and the eleven after it) and "[AÑO1]".."[AÑO12]" (their years), in any letter case.

#include <QString>

namespace ConceptText {

// The fixed Spanish name of month 1..12 ("Enero"...); empty otherwise.
QString MonthName(int month);

// The concept's flag field of month 1..12 ("CobrarEneroT14"...); empty otherwise.
QString MonthFlagField(int month);

QString SustituyeCamposConcepto(int year, int month, const QString& text);

}  // namespace ConceptText
