/*
 * Parses a report definition from JSON into TReportDefinition. It refuses the definition with a
 * Spanish Exception when the text is too large, is not a JSON object, lacks a master query, names
 * an unknown item type or holds a number outside its bounds. Page and font settings fall back to
 * the struct's defaults when absent, and items fall back to per-field defaults. The bands are read
 * section by section through one shared counter, so the band and item limits apply to the whole
 * definition.
 */
#include "reports/ReportDefinition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/Exceptions.h"

namespace {

// What a definition may hold: a few kilobytes and a few hundred items make a report;
// beyond these it is damaged or hostile, and painting it could take the program down.
constexpr qsizetype kMaxDefinitionBytes = 1024 * 1024;
constexpr size_t kMaxItems = 5000;
constexpr size_t kMaxBands = 1000;
constexpr double kMaxPageMm = 2000;
constexpr double kMaxLengthMm = 10000;  // a position or size within or beside a page
constexpr double kMaxFontPoints = 400;
constexpr double kMaxPenMm = 50;

// A number of the definition within its bounds; `what` names it in the refusal.
double Bounded(double value, double low, double high, const QString& what) {
  // The range test is negated so that a NaN, which fails every comparison, is refused too.
  if (!(value >= low && value <= high)) {
    throw Exception(QStringLiteral("La definición del informe no es válida: %1 vale %2 (de %3 a %4)")
                        .arg(what)
                        .arg(value)
                        .arg(low)
                        .arg(high));
  }
  return value;
}

double Number(const QJsonObject& o, const char* key, double fallback, double low, double high) {
  return Bounded(o.value(QLatin1String(key)).toDouble(fallback), low, high, QString::fromLatin1(key));
}

// Any other value, and a missing one, aligns left.
Qt::Alignment Align(const QString& text) {
  if (text == QLatin1String("right")) return Qt::AlignRight;
  if (text == QLatin1String("center")) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

TReportItem::Kind ItemKind(const QString& type) {
  if (type == QLatin1String("text")) return TReportItem::Kind::Text;
  if (type == QLatin1String("line")) return TReportItem::Kind::Line;
  if (type == QLatin1String("box")) return TReportItem::Kind::Box;
  if (type == QLatin1String("image")) return TReportItem::Kind::Image;
  // An unknown type refuses the whole definition rather than skipping the item.
  throw Exception(QStringLiteral("Elemento de informe desconocido: «%1»").arg(type));
}

// The bands and items of the whole definition so far.
struct TCounts {
  // One instance is shared by all seven sections, so the limits count across the definition, not
  // per section.
  size_t bands = 0;
  size_t items = 0;
};

std::vector<TReportBand> Bands(const QJsonValue& value, TCounts& counts) {
  std::vector<TReportBand> bands;
  // A section may be one band object or an array of them. Any other value gives an empty array and
  // so no bands.
  const QJsonArray list = value.isObject() ? QJsonArray{value} : value.toArray();
  for (const QJsonValue& b : list) {
    // The count is taken before reading, so the 1001st band in the definition is refused.
    if (++counts.bands > kMaxBands) {
      throw Exception(QStringLiteral("La definición del informe tiene más de %1 bandas").arg(kMaxBands));
    }
    // A non-object entry becomes an empty object, which yields a band of height 0 with no items.
    const QJsonObject o = b.toObject();
    TReportBand band;
    band.height = Number(o, "height", 0, 0, kMaxPageMm);
    band.printIf = o.value(QLatin1String("printIf")).toString();
    for (const QJsonValue& i : o.value(QLatin1String("items")).toArray()) {
      if (++counts.items > kMaxItems) {
        throw Exception(QStringLiteral("La definición del informe tiene más de %1 elementos").arg(kMaxItems));
      }
      const QJsonObject io = i.toObject();
      TReportItem item;
      // An item with no type is a text.
      item.kind = ItemKind(io.value(QLatin1String("type")).toString(QStringLiteral("text")));
      item.x = Number(io, "x", 0, -kMaxLengthMm, kMaxLengthMm);
      item.y = Number(io, "y", 0, -kMaxLengthMm, kMaxLengthMm);
      item.w = Number(io, "w", 0, -kMaxLengthMm, kMaxLengthMm);
      // Text items default to 4.5 mm high and other kinds to 0.
      item.h = Number(io, "h", item.kind == TReportItem::Kind::Text ? 4.5 : 0, -kMaxLengthMm, kMaxLengthMm);
      item.text = io.value(QLatin1String("text")).toString();
      item.align = Align(io.value(QLatin1String("align")).toString());
      item.bold = io.value(QLatin1String("bold")).toBool();
      // A size of 0 passes and stands for the report's font size.
      item.size = Number(io, "size", 0, 0, kMaxFontPoints);
      item.family = io.value(QLatin1String("family")).toString();
      item.width = Number(io, "width", 0.2, 0, kMaxPenMm);
      item.printIf = io.value(QLatin1String("printIf")).toString();
      band.items.push_back(std::move(item));
    }
    bands.push_back(std::move(band));
  }
  return bands;
}

}  // namespace

TReportDefinition TReportDefinition::FromJson(const QByteArray& json) {
  // Checked before parsing, so an oversized text never reaches the JSON parser.
  if (json.size() > kMaxDefinitionBytes) {
    throw Exception(QStringLiteral("La definición del informe ocupa %1 bytes; como mucho puede ocupar %2")
                        .arg(json.size())
                        .arg(kMaxDefinitionBytes));
  }
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  // This covers both a text that fails to parse and valid JSON that is not an object, such as an
  // array.
  if (!doc.isObject()) {
    throw Exception(QStringLiteral("La definición del informe no es válida (posición %1)").arg(error.offset));
  }
  const QJsonObject o = doc.object();
  TReportDefinition d;
  d.name = o.value(QLatin1String("name")).toString();
  // A missing or non-numeric kind reads as 0, and no range is checked here.
  d.kind = o.value(QLatin1String("kind")).toInt();
  d.dataObject = o.value(QLatin1String("dataObject")).toString();
  const QJsonObject page = o.value(QLatin1String("page")).toObject();
  // The width and height are read before the margins because each margin is bounded by them.
  d.pageWidth = Number(page, "width", d.pageWidth, 1, kMaxPageMm);
  d.pageHeight = Number(page, "height", d.pageHeight, 1, kMaxPageMm);
  const QJsonArray m = page.value(QLatin1String("margins")).toArray();
  // Any array without exactly four entries keeps all four default margins. With a width of 210, a
  // left margin of 250 is refused.
  if (m.size() == 4) {
    const QString margin = QStringLiteral("margins");
    d.marginLeft = Bounded(m[0].toDouble(), 0, d.pageWidth, margin);
    d.marginTop = Bounded(m[1].toDouble(), 0, d.pageHeight, margin);
    d.marginRight = Bounded(m[2].toDouble(), 0, d.pageWidth, margin);
    d.marginBottom = Bounded(m[3].toDouble(), 0, d.pageHeight, margin);
  }
  const QJsonObject font = o.value(QLatin1String("font")).toObject();
  d.fontFamily = font.value(QLatin1String("family")).toString(d.fontFamily);
  d.fontSize = Number(font, "size", d.fontSize, 1, kMaxFontPoints);
  d.master = o.value(QLatin1String("master")).toString();
  // The master query is required, while the detail may stay empty.
  if (d.master.isEmpty())
    throw Exception(QStringLiteral("La definición del informe no tiene consulta principal"));
  d.detail = o.value(QLatin1String("detail")).toString();
  d.groupNewPage = o.value(QLatin1String("groupNewPage")).toBool();
  const QJsonObject constants = o.value(QLatin1String("constants")).toObject();
  for (auto it = constants.begin(); it != constants.end(); ++it)
    d.constants.emplace_back(it.key(), it->toString());
  const QJsonObject bands = o.value(QLatin1String("bands")).toObject();
  TCounts counts;
  d.reportHeader = Bands(bands.value(QLatin1String("reportHeader")), counts);
  d.pageHeader = Bands(bands.value(QLatin1String("pageHeader")), counts);
  d.groupHeader = Bands(bands.value(QLatin1String("groupHeader")), counts);
  d.detailBands = Bands(bands.value(QLatin1String("detail")), counts);
  d.groupFooter = Bands(bands.value(QLatin1String("groupFooter")), counts);
  d.pageFooter = Bands(bands.value(QLatin1String("pageFooter")), counts);
  d.reportFooter = Bands(bands.value(QLatin1String("reportFooter")), counts);
  return d;
}
