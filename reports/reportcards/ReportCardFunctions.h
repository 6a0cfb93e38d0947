#pragma once
// The report functions that decode report-card concepts and grades in a report's
// texts, "[@NOMBRE:argumento1,argumento2]":
//   NOTA_SUB_CANTIDAD:Definition          the number of subconcepts
//   NOTA_SUB_NOMBRE:Definition,índice     a subconcept's name (from 0)
//   NOTA_VALORES_CANTIDAD:Definition      the number of possible values
//   NOTA_VALORPOSIBLE:Definition,índice   a possible value (from 0)
//   NOTA_VALOR_SUBCONCEPTO:Nota,índice    the student's value of one subconcept
//   NOTA:Definition,Nota                  the grade as text: the value, or one line
//                                         "subconcepto = valor" per subconcept
// A value argument is a field name (optionally written "<Campo>") or a text in quotes;
// an index is taken as written, and one that is not a whole number counts as 0. An
// index outside the list gives an empty text.

#include <QString>
#include <vector>

namespace ReportCardFunctions {

inline constexpr char kCategory[] = "ZUL-Lumaresca";

struct TFunctionDescription {
  QString name;
  QString description;
};
// The six functions in the engine's order, with the descriptions shown to a person
// who writes a report.
const std::vector<TFunctionDescription>& Descriptions();

// Registers them with the report engine (at start-up) and removes them again.
void Register();
void Unregister();

}  // namespace ReportCardFunctions
