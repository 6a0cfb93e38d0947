#pragma once
// Values for statements already in the engine's form: texts encoded as UTF-8 and blobs,
// one after another in one buffer, numbers as they are. They may be worked out away from the
// connection (on another thread) and bound later without another conversion
// (TPreparedStatement::Rebind). A text with a broken surrogate is encoded as
// QString::toUtf8() does it.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <vector>

class TEncodedParams {
public:
  void AddNull() { m_params.push_back({Kind::Null, 0, 0, 0}); }
  void AddInteger(qint64 value) { m_params.push_back({Kind::Integer, value, 0, 0}); }
  void AddDouble(double value) { m_params.push_back({Kind::Double, 0, value, 0}); }
  void AddText(QStringView text);
  void AddBlob(QByteArrayView bytes);
  void Clear() { Truncate({0, 0}); }

  qsizetype Size() const { return static_cast<qsizetype>(m_params.size()); }
  // A point to come back to: Truncate(mark) drops what was added after it.
  struct Mark {
    size_t params;
    qsizetype text;
  };
  Mark Here() const { return {m_params.size(), m_bytes.size()}; }
  void Truncate(Mark mark);

private:
  friend class TPreparedStatement;
  enum class Kind : quint8 { Null, Integer, Double, Text, Blob };
  struct Param {
    Kind kind;
    qint64 integer;  // an integer, or the offset of a text or blob in m_bytes
    double real;
    qsizetype length;  // of a text or blob
  };
  std::vector<Param> m_params;
  QByteArray m_bytes;
};
