// The stored form of passwords.
#include <gtest/gtest.h>

#include "shell/users/PasswordHash.h"
#include "tests/shell/users/UsersTestSupport.h"
#include "tests/support/QtPrinters.h"

namespace {

// Each case asks for a key as long as its expected hex string decodes to, so the last case checks
// 40 bytes and the others 32.
TEST(PasswordHashTest, Pbkdf2MatchesTheKnownVectors) {
  struct Case {
    const char* password;
    const char* salt;
    int iterations;
    const char* hex;
  };
  const Case cases[] = {
      {"password", "salt", 1, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
      {"password", "salt", 2, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
      {"password", "salt", 4096, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
  };
  for (const Case& c : cases) {
    const QByteArray expected = QByteArray::fromHex(c.hex);
    // Comparing hex text makes a failure print readable digits; the password and iteration count
    // tag which case failed.
    EXPECT_EQ(PasswordHash::Pbkdf2Sha256(c.password, c.salt, c.iterations, static_cast<int>(expected.size()))
                  .toHex(),
              QByteArray(c.hex))
        << c.password << " " << c.iterations;
  }
}

TEST(PasswordHashTest, StoredFormMatchesOnlyItsPassword) {
  // FastHashes sets 50 iterations for the test's lifetime, which is why the second field must read
  // "50".
  FastHashes fast;
  const QString a = PasswordHash::Hash(QStringLiteral("pelto"));
  const QString b = PasswordHash::Hash(QStringLiteral("pelto"));
  // Two hashes of one password differ, so each call must draw a fresh salt.
  EXPECT_NE(a, b);  // salted
  // The stored form has exactly four '$'-separated fields.
  const QStringList parts = a.split(QLatin1Char('$'));
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[0], QStringLiteral("pbkdf2"));
  EXPECT_EQ(parts[1], QStringLiteral("50"));
  for (const QChar c : {QLatin1Char('|'), QLatin1Char(','), QLatin1Char('=')}) EXPECT_FALSE(a.contains(c));
  EXPECT_TRUE(PasswordHash::IsHash(a));
  EXPECT_TRUE(PasswordHash::Matches(a, QStringLiteral("pelto")));
  EXPECT_TRUE(PasswordHash::Matches(b, QStringLiteral("pelto")));
  // A case change, a shorter prefix, a trailing space and empty input must all fail against the
  // hash.
  for (const char* wrong : {"Pelto", "pelt", "pelto ", ""}) {
    EXPECT_FALSE(PasswordHash::Matches(a, QString::fromLatin1(wrong))) << wrong;
  }
  // A value that is already a hash passes through ForStorage unchanged, and an empty password
  // still gets a stored form that matches it.
  EXPECT_EQ(PasswordHash::ForStorage(a), a);
  EXPECT_TRUE(PasswordHash::Matches(PasswordHash::ForStorage(QString()), QString()));

  // Anything else is a plain password of an older file, compared exactly.
  for (const char* plain : {"pelto", "", "pbkdf2$x$y$z", "pbkdf2$0$AAAA$AAAA", "pbkdf2$99999999$AAAA$AAAA"}) {
    // Strings shaped like a hash but with non-numeric fields or an iteration count of 0 or
    // 99999999 are not hashes, so Matches falls back to exact comparison.
    EXPECT_FALSE(PasswordHash::IsHash(QString::fromLatin1(plain))) << plain;
    EXPECT_TRUE(PasswordHash::Matches(QString::fromLatin1(plain), QString::fromLatin1(plain))) << plain;
  }
  // The plain fallback is case-sensitive.
  EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("pelto"), QStringLiteral("PELTO")));
}

}  // namespace
