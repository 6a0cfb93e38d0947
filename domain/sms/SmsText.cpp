/*
 * Checks phone numbers and turns a message with {name} placeholders into text for each recipient.
 * Substitute is the one walk shared by Personalise (the recipient's values), Normaliza (each
 * placeholder rewritten as its column header for the gateway) and CountCharacters (the longest
 * personalised text). Because all three share it, unbalanced braces and unknown names fail the
 * same way when counting and when sending. TSmsData is the grid they read. Set adds a header on
 * its first use and pads the row with empty values up to that column, so a cell that was never set
 * reads as empty.
 */
#include "domain/sms/SmsText.h"

#include <functional>

#include "platform/core/Exceptions.h"
#include "shell/catalogue/CCTranslate.h"

namespace SmsText {

// Example: "+34 612 345 678" keeps "+34612345678", and the part before the last 8 is "+346", so it
// is valid. A "+" counts only at index 0 of the raw text, so " +34…" keeps "346…", which is still
// accepted.
QString NormalizaTelefono(const QString& number) {
  QString kept;
  for (qsizetype i = 0; i < number.size(); ++i) {
    const QChar c = number.at(i);
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c == QLatin1Char('+') && i == 0)) kept += c;
  }
  if (kept.size() <= 8) return {};
  const QString prefix = kept.left(kept.size() - 8);
  for (const char* valid : {"00346", "+346", "346", "6"}) {
    if (prefix == QLatin1String(valid)) return kept;
  }
  return {};
}

namespace {

// Walks the message: text outside braces is copied, each closed name is replaced by
// `field` of its column. A name that matches no column is refused: left out, the
// text sent would not be the one written.
QString Substitute(const QString& message, const TSmsData& data, const std::function<QString(int)>& field) {
  const auto unbalanced = [] { return Exception(ccTranslate(2136)); };
  QString out;
  QString name;
  bool open = false;
  for (const QChar c : message) {
    if (c == QLatin1Char('{')) {
      // A second '{' before a '}' is treated as unbalanced, so nested placeholders are refused.
      if (open) throw unbalanced();
      open = true;
      name.clear();
    } else if (c == QLatin1Char('}')) {
      if (!open) throw unbalanced();
      open = false;
      // Column ignores case, so {Nom} and {NOM} both pick the column added as "Nom".
      const int column = data.Column(name);
      if (column < 0) {
        throw Exception(
            QStringLiteral("El mensaje nombra {%1}, que no es ningún dato de los destinatarios").arg(name));
      }
      out += field(column);
    } else if (open) {
      name += c;
    } else {
      out += c;
    }
  }
  if (open) throw unbalanced();
  return out;
}

}  // namespace

QString Personalise(const QString& message, const TSmsData& data, int row, bool forCounting) {
  QString out = Substitute(message, data, [&](int column) { return data.Value(row, column); });
  if (forCounting) {
    out.replace(QLatin1Char(';'), QLatin1String("\\;"));
    out.remove(QLatin1Char('\r'));
  }
  return out;
}

QString Normaliza(const QString& message, const TSmsData& data) {
  return Substitute(message, data, [&](int column) {
    // The header's own case is written back: with a column "Nom", {NOM} becomes {Nom}.
    return QLatin1Char('{') + data.Headers().at(column) + QLatin1Char('}');
  });
}

// With no rows the result is 0 and the message is never substituted, so its braces are not checked
// either.
int CountCharacters(const QString& message, const TSmsData& data, const QVector<int>& rows) {
  int longest = 0;
  for (const int row : rows)
    longest = std::max(longest, static_cast<int>(Personalise(message, data, row, true).size()));
  return longest;
}

}  // namespace SmsText

void TSmsData::Clear() {
  m_headers.clear();
  m_rows.clear();
}

int TSmsData::AddRow() {
  m_rows.append(QStringList());
  return static_cast<int>(m_rows.size()) - 1;
}

// The row must already exist (from AddRow), because m_rows[row] is indexed directly.
void TSmsData::Set(int row, const QString& header, const QString& value) {
  int column = static_cast<int>(m_headers.indexOf(header));
  if (column < 0) {
    m_headers << header;
    column = static_cast<int>(m_headers.size()) - 1;
  }
  QStringList& values = m_rows[row];
  while (values.size() <= column) values << QString();
  values[column] = value;
}

int TSmsData::Column(const QString& header) const {
  for (qsizetype i = 0; i < m_headers.size(); ++i) {
    if (m_headers.at(i).compare(header, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

// QList::value gives an empty string for a row or column out of range, so a short row reads as
// empty.
QString TSmsData::Value(int row, int column) const { return m_rows.value(row).value(column); }
