#pragma once
// An invoice (number 57) of a centre, and its lines as stored: the tests of the
// totals, the detail text and the remittance text add lines and read the header.

#include <QString>
#include <QVariantMap>

#include "platform/core/Currency.h"
#include "tests/domain/SchoolFixture.h"

Currency Money(const char* text);

// A line's amounts: price, units, discount and VAT rate; the base and total follow
// from them unless given (a line entered by its total has price 0).
struct TLine {
  const char* price = "0";
  const char* vat = "21";
  const char* units = "1";
  const char* discount = "0";
  const char* total = nullptr;
  const char* base = nullptr;
};

class InvoiceFixture : public SchoolFixture {
protected:
  InvoiceFixture();

  // A line of the invoice; `texts` sets other fields ("NombreAlumnoT16"...).
  int Line(const TLine& line, const QString& conceptText = QStringLiteral("Cuota"),
           const QVariantMap& texts = {});
  // A header field: amounts as Currency::ToString ("NULL" when null), texts as they are.
  QString Header(const QString& field);
  QString Text(const QString& field);
  QString LineField(int line, const char* field);
  // The header's five totals and its three VAT slots, joined by blanks.
  QString Totals();
  // `Linea01T15`..`Linea08T15` and `ConceptoSEPAT15`.
  QStringList TextLines();

  int invoice;
};
