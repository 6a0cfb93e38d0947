// A JSON document written as bytes reads back the same, also texts and names that
// start with a byte-order mark (Qt's reader drops a raw one).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "platform/core/JsonBytes.h"
#include "tests/support/QtPrinters.h"

namespace {

TEST(JsonBytesTest, TextsAndNamesStartingWithAByteOrderMarkReadBack) {
  const QString mark(QChar(0xFEFF));
  const QJsonObject texts{{mark + QStringLiteral("clave"), mark + mark + QStringLiteral("doble")},
                          {QStringLiteral("medio"), QStringLiteral("a") + mark + QStringLiteral("b")},
                          {QStringLiteral("solo"), mark},
                          {QStringLiteral("comillas"), QStringLiteral("\"") + mark}};
  const QJsonObject document{{QStringLiteral("texts"), texts},
                             {QStringLiteral("list"), QJsonArray{mark + QStringLiteral("x"), 1}}};
  for (const auto format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
    QJsonParseError error{};
    const QJsonDocument back = QJsonDocument::fromJson(JsonBytes(QJsonDocument(document), format), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(back.object(), document);
  }
}

}  // namespace
