/*
 * Inserts invoice lines directly into the lines table, with amounts computed from a TLine, and
 * reads the header back as text. The constructor creates a centre and invoice number 57 with no
 * student. Tests add lines with Line, run the code under test, then compare Header, Totals or
 * TextLines strings. Amounts are formatted with Currency::ToString; a null amount shows as "NULL".
 */
#include "tests/domain/InvoiceFixture.h"

#include <QVariant>

#include "platform/core/Variants.h"

Currency Money(const char* text) { return Currency::Parse(QString::fromLatin1(text)); }

// Student 0 is stored as null by the school builders, so the invoice has no student.
InvoiceFixture::InvoiceFixture() : invoice(Invoice(Centre(), 0, 57)) {}

int InvoiceFixture::Line(const TLine& l, const QString& conceptText, const QVariantMap& texts) {
  const Currency hundred = Currency::FromInt(100);
  const Currency p = Money(l.price), u = Money(l.units), d = Money(l.discount), v = Money(l.vat);
  // Without an explicit base: price × units × (100 − discount) / 100. Price 10, units 2, discount
  // 10 gives 10·2·90/100 = 18.
  const Currency bi = l.base ? Money(l.base) : p * u * (hundred - d) / hundred;
  // Without an explicit total: base plus base × VAT / 100, rounded to cents. A base of 18 at 21
  // gives 18 + 3.78 = 21.78.
  const Currency t = l.total ? Money(l.total) : (bi + bi * v / hundred).RoundedToCents();
  QStringList fields = {QStringLiteral("IDFacturaCabT16"),  QStringLiteral("DescConceptoT16"),
                        QStringLiteral("ImporteBaseT16"),   QStringLiteral("UnidadesT16"),
                        QStringLiteral("TPCDtoT16"),        QStringLiteral("TPCIvaT16"),
                        QStringLiteral("BaseImponibleT16"), QStringLiteral("ImporteIvaIncluidoT16")};
  QVariantList values = {invoice,
                         conceptText,
                         QVariant::fromValue(p),
                         QVariant::fromValue(u),
                         QVariant::fromValue(d),
                         QVariant::fromValue(v),
                         QVariant::fromValue(bi),
                         QVariant::fromValue(t)};
  // Extra fields go after the eight standard ones, in the map's key order.
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    fields << it.key();
    values << it.value();
  }
  return Insert(QStringLiteral("T16FacturasCue"), QStringLiteral("IDFacturaCueT16"), fields, values);
}

QString InvoiceFixture::Header(const QString& field) {
  const QVariant value =
      Field(QStringLiteral("T15FacturasCab"), field, QStringLiteral("IDFacturaCabT15"), invoice);
  // Keeps a missing amount apart from zero in the strings tests compare.
  if (Var::IsNull(value)) return QStringLiteral("NULL");
  return Var::ToCurrency(value).ToString();
}

QString InvoiceFixture::Text(const QString& field) {
  return Field(QStringLiteral("T15FacturasCab"), field, QStringLiteral("IDFacturaCabT15"), invoice)
      .toString();
}

QString InvoiceFixture::LineField(int line, const char* field) {
  return Var::ToCurrency(Field(QStringLiteral("T16FacturasCue"), QString::fromLatin1(field),
                               QStringLiteral("IDFacturaCueT16"), line))
      .ToString();
}

// Gives five totals, then for each VAT slot 1 to 3 a "|" followed by rate, base and VAT amount.
// Everything is joined with single spaces.
QString InvoiceFixture::Totals() {
  QStringList out;
  for (const char* f : {"ImporteArticulosT15", "ImporteDescuentosT15", "ImporteBasesImponiblesT15",
                        "ImporteIvasT15", "ImporteTotalT15"})
    out << Header(QString::fromLatin1(f));
  for (int n = 1; n <= 3; ++n) {
    out << QStringLiteral("|") << Header(QStringLiteral("TPCIva%1T15").arg(n))
        << Header(QStringLiteral("BaseImponible%1T15").arg(n))
        << Header(QStringLiteral("ImporteIva%1T15").arg(n));
  }
  return out.join(u' ');
}

QStringList InvoiceFixture::TextLines() {
  QStringList out;
  // Pads the number to two digits: n = 1 gives "Linea01T15" and n = 8 gives "Linea08T15".
  for (int n = 1; n <= 8; ++n) out << Text(QStringLiteral("Linea%1T15").arg(n, 2, 10, QLatin1Char('0')));
  out << Text(QStringLiteral("ConceptoSEPAT15"));
  return out;
}
