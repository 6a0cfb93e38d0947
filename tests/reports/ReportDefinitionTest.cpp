// The limits of a report definition: what no report needs, and what could take the
// program down while it is painted, is refused in Spanish before anything is laid out.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/Exceptions.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDefinition.h"

namespace {

// This is the base definition every case alters by one key: a named list of kind 104 whose master
// query takes the printing condition.
QJsonObject Definition() {
  return {{QStringLiteral("name"), QStringLiteral("Lista")},
          {QStringLiteral("kind"), 104},
          {QStringLiteral("master"), QStringLiteral("SELECT * FROM T01Alumnos WHERE {where}")}};
}

// The band becomes the detail band of the base definition.
QJsonObject WithBand(QJsonObject band) {
  QJsonObject o = Definition();
  o.insert(QStringLiteral("bands"), QJsonObject{{QStringLiteral("detail"), band}});
  return o;
}

// The item goes into a detail band of height 5, so only the item's own values can break the
// limits.
QJsonObject WithItem(QJsonObject item) {
  return WithBand({{QStringLiteral("height"), 5}, {QStringLiteral("items"), QJsonArray{item}}});
}

// This adds or replaces one top-level key of the base definition.
QJsonObject With(const char* key, const QJsonValue& value) {
  QJsonObject o = Definition();
  o.insert(QLatin1String(key), value);
  return o;
}

TEST(ReportDefinitionTest, ADefinitionBeyondItsLimitsIsRefused) {
  QJsonArray manyBands;
  // There are 1001 bands, one over the limit of 1000, given as an array under detail.
  for (int i = 0; i < 1001; ++i) manyBands.append(QJsonObject{{QStringLiteral("height"), 1}});
  QJsonArray manyItems;
  // There are 5001 items, one over the limit of 5000, all in a single band.
  for (int i = 0; i < 5001; ++i) manyItems.append(QJsonObject{{QStringLiteral("text"), QStringLiteral("x")}});
  const struct {
    const char* what;
    QByteArray json;
    const char* error;
  } cases[] = {
      {"over 1 MB",
       QJsonDocument(With("constants", QJsonObject{{QStringLiteral("a"), QString(1024 * 1024, u'x')}}))
           .toJson(),
       "La definición del informe ocupa "},
      {"no page width", QJsonDocument(With("page", QJsonObject{{QStringLiteral("width"), 0}})).toJson(),
       "La definición del informe no es válida: width vale 0 (de 1 a 2000)"},
      {"a page of a kilometre",
       QJsonDocument(With("page", QJsonObject{{QStringLiteral("height"), 1e6}})).toJson(),
       "La definición del informe no es válida: height vale"},
      {"a negative margin",
       QJsonDocument(With("page", QJsonObject{{QStringLiteral("margins"), QJsonArray{-1, 10, 10, 10}}}))
           .toJson(),
       "La definición del informe no es válida: margins vale -1"},
      {"a font of no size", QJsonDocument(With("font", QJsonObject{{QStringLiteral("size"), 0}})).toJson(),
       "La definición del informe no es válida: size vale 0"},
      {"a band of negative height", QJsonDocument(WithBand({{QStringLiteral("height"), -5}})).toJson(),
       "La definición del informe no es válida: height vale -5"},
      {"a giant font", QJsonDocument(WithItem({{QStringLiteral("size"), 5000}})).toJson(),
       "La definición del informe no es válida: size vale 5000"},
      {"an item far away", QJsonDocument(WithItem({{QStringLiteral("x"), 1e300}})).toJson(),
       "La definición del informe no es válida: x vale"},
      {"a thick pen",
       QJsonDocument(
           WithItem({{QStringLiteral("type"), QStringLiteral("line")}, {QStringLiteral("width"), 80}}))
           .toJson(),
       "La definición del informe no es válida: width vale 80"},
      {"1,001 bands",
       QJsonDocument(With("bands", QJsonObject{{QStringLiteral("detail"), manyBands}})).toJson(),
       "La definición del informe tiene más de 1000 bandas"},
      {"5,001 items",
       QJsonDocument(WithBand({{QStringLiteral("height"), 5}, {QStringLiteral("items"), manyItems}}))
           .toJson(),
       "La definición del informe tiene más de 5000 elementos"},
  };
  // Messages are compared by prefix, so they can go on to give the measured value. Only this
  // Exception type counts as a refusal; anything else escapes and fails the test.
  for (const auto& c : cases) {
    try {
      ValidReportDefinition(c.json);
      ADD_FAILURE() << c.what << " was taken";
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.error)))
          << c.what << ": " << qPrintable(e.Message());
    }
  }
  // At the limits, a definition is taken.
  QJsonObject edge = WithItem({{QStringLiteral("size"), 400}, {QStringLiteral("x"), -10000}});
  // A width of 2000, the top of the 1 to 2000 range, and a height of 1 are accepted, along with a
  // font size of 400 and an x of -10000.
  edge.insert(QStringLiteral("page"),
              QJsonObject{{QStringLiteral("width"), 2000}, {QStringLiteral("height"), 1}});
  EXPECT_NO_THROW(ValidReportDefinition(QJsonDocument(edge).toJson()));
}

}  // namespace
