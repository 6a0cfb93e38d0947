#pragma once
// The texts of an SMS: the number check, the recipients' available data (one column
// per field name, one row per recipient), the personalised text of a recipient and
// the character count. Placeholders "{name}" match a column without regard to case,
// the same for counting and for sending.

#include <QString>
#include <QStringList>
#include <QVector>

namespace SmsText {

inline constexpr int kMaxLength = 160;

// The digits, and a "+" only as the first character; empty (invalid) when 8
// characters or fewer remain or what precedes the last 8 is not "00346", "+346",
// "346" or "6".
QString NormalizaTelefono(const QString& number);

}  // namespace SmsText

// The available-data grid: headers in order of first appearance, a row of values per
// recipient (empty where the recipient's field was null).
class TSmsData {
public:
  void Clear();
  int AddRow();  // the new row's index
  void Set(int row, const QString& header, const QString& value);
  const QStringList& Headers() const { return m_headers; }
  int Rows() const { return static_cast<int>(m_rows.size()); }
  // The column whose header matches without regard to case; -1 when none.
  int Column(const QString& header) const;
  QString Value(int row, int column) const;

private:
  QStringList m_headers;
  QVector<QStringList> m_rows;
};

namespace SmsText {

// The message with the placeholders replaced by the recipient's values. Raises
// message 2136 for unbalanced braces, and names a placeholder that is no column.
// `forCounting` puts a "\" before each ";" and drops carriage returns.
QString Personalise(const QString& message, const TSmsData& data, int row, bool forCounting = false);

// The message for the gateway's own substitution: each placeholder written as its
// column's header, so that what the gateway sends is what was counted. Raises as
// Personalise does.
QString Normaliza(const QString& message, const TSmsData& data);

// The length of the longest personalised text over the rows, carriage returns left
// out (a ";" counts twice).
int CountCharacters(const QString& message, const TSmsData& data, const QVector<int>& rows);

}  // namespace SmsText
