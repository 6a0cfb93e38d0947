/*
 * Hashes passwords with PBKDF2-HMAC-SHA256 and checks typed passwords against stored texts. Hash
 * draws a 16-byte random salt, uses the process-wide work factor, and joins scheme, iterations,
 * salt and a 32-byte hash with "$". Parse splits such a text back and refuses anything out of
 * shape. Matches reruns the derivation with the stored salt, count and length and compares without
 * an early exit; a text that does not parse is compared as plain text. The work factor lives in
 * one static that ProcessSlots can reset to the default.
 */
#include "shell/users/PasswordHash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include "platform/core/ProcessSlots.h"

namespace {

const QString kScheme = QStringLiteral("pbkdf2");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored text asking for more work than this is refused rather than computed.
constexpr int kMaxIterations = 10000000;
// Uses the URL-safe alphabet without trailing "=", both for writing and for decoding.
constexpr auto kEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

int& Iterations() {
  static int iterations = PasswordHash::kDefaultIterations;
  // The reset puts the default back, and the check reports whether a test left another value.
  static const ProcessSlots::Registration slot{
      {"PasswordHash.Iterations", ProcessSlots::TKind::State,
       [] { iterations = PasswordHash::kDefaultIterations; },
       [] { return iterations != PasswordHash::kDefaultIterations; }}};
  return iterations;
}

struct TParsed {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

bool Parse(const QString& stored, TParsed& parsed) {
  const QStringList parts = stored.split(QLatin1Char('$'));
  // "pbkdf2$100000$<salt>$<hash>" splits into exactly four parts; one more "$" anywhere makes
  // five, and the text is not a hash.
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  bool ok = false;
  parsed.iterations = parts[1].toInt(&ok);
  // A count outside 1 to 10,000,000 is refused, so a stored text cannot demand unbounded work.
  if (!ok || parsed.iterations < 1 || parsed.iterations > kMaxIterations) return false;
  const auto decode = [](const QString& text, QByteArray& out) {
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), kEncoding | QByteArray::AbortOnBase64DecodingErrors);
    out = result.decoded;
    // A decoding error and an empty result both fail, so "pbkdf2$1$$x" is rejected.
    return result.decodingStatus == QByteArray::Base64DecodingStatus::Ok && !out.isEmpty();
  };
  return decode(parts[2], parsed.salt) && decode(parts[3], parsed.hash);
}

// Compares without stopping at the first difference.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  // Differences are OR-ed over every byte, so the loop runs the full length wherever the first
  // difference lies; only a length mismatch returns early.
  for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

namespace PasswordHash {

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  QByteArray out;
  // SHA-256 gives 32 bytes per block, so a length of 32 needs only block 1; a length of 40 would
  // take two blocks and keep 40 of the 64 bytes.
  for (quint32 block = 1; out.size() < length; ++block) {
    QByteArray first = salt;
    // The block index is appended to the salt as four big-endian bytes.
    first.append(static_cast<char>(block >> 24));
    first.append(static_cast<char>(block >> 16));
    first.append(static_cast<char>(block >> 8));
    first.append(static_cast<char>(block));
    mac.reset();
    mac.addData(first);
    QByteArray u = mac.result();
    QByteArray t = u;
    // T starts as U1 and each further U is XOR-ed into it; with iterations of 1 or less, the
    // result is U1 alone.
    for (int i = 1; i < iterations; ++i) {
      mac.reset();
      mac.addData(u);
      u = mac.result();
      for (qsizetype k = 0; k < t.size(); ++k) t[k] = static_cast<char>(t[k] ^ u[k]);
    }
    out.append(t);
  }
  return out.left(length);
}

QString Hash(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray hash = Pbkdf2Sha256(password.toUtf8(), salt, iterations, kHashBytes);
  return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
         QString::fromLatin1(salt.toBase64(kEncoding)) + QLatin1Char('$') +
         QString::fromLatin1(hash.toBase64(kEncoding));
}

QString Hash(const QString& password) {
  QByteArray salt(kSaltBytes, Qt::Uninitialized);
  // The 16 bytes are filled as four 32-bit words.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
  return Hash(password, salt, Iterations());
}

bool IsHash(const QString& stored) {
  TParsed parsed;
  return Parse(stored, parsed);
}

bool Matches(const QString& stored, const QString& typed) {
  TParsed parsed;
  // A text that does not parse is taken as a plain-text password and must match exactly, case
  // included.
  if (!Parse(stored, parsed)) return stored == typed;
  const QByteArray hash =
      Pbkdf2Sha256(typed.toUtf8(), parsed.salt, parsed.iterations, static_cast<int>(parsed.hash.size()));
  return SameBytes(hash, parsed.hash);
}

// An already hashed text is kept as it is, so storing twice never hashes a hash.
QString ForStorage(const QString& password) { return IsHash(password) ? password : Hash(password); }

int SetIterations(int iterations) {
  const int previous = Iterations();
  // Values below 1 become 1; the previous value is returned so a caller can restore it.
  Iterations() = iterations < 1 ? 1 : iterations;
  return previous;
}

}  // namespace PasswordHash
