#include "reports/ReportDefinition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/Exceptions.h"

namespace {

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
  throw Exception(QStringLiteral("Elemento de informe desconocido: «%1»").arg(type));
}

std::vector<TReportBand> Bands(const QJsonValue& value) {
  std::vector<TReportBand> bands;
  const QJsonArray list = value.isObject() ? QJsonArray{value} : value.toArray();
  for (const QJsonValue& b : list) {
    const QJsonObject o = b.toObject();
    TReportBand band;
    band.height = o.value(QLatin1String("height")).toDouble();
    band.printIf = o.value(QLatin1String("printIf")).toString();
    for (const QJsonValue& i : o.value(QLatin1String("items")).toArray()) {
      const QJsonObject io = i.toObject();
      TReportItem item;
      item.kind = ItemKind(io.value(QLatin1String("type")).toString(QStringLiteral("text")));
      item.x = io.value(QLatin1String("x")).toDouble();
      item.y = io.value(QLatin1String("y")).toDouble();
      item.w = io.value(QLatin1String("w")).toDouble();
      item.h = io.value(QLatin1String("h")).toDouble(item.kind == TReportItem::Kind::Text ? 4.5 : 0);
      item.text = io.value(QLatin1String("text")).toString();
      item.align = Align(io.value(QLatin1String("align")).toString());
      item.bold = io.value(QLatin1String("bold")).toBool();
      item.size = io.value(QLatin1String("size")).toDouble();
      item.family = io.value(QLatin1String("family")).toString();
      item.width = io.value(QLatin1String("width")).toDouble(0.2);
      item.printIf = io.value(QLatin1String("printIf")).toString();
      band.items.push_back(std::move(item));
    }
    bands.push_back(std::move(band));
  }
  return bands;
}

}  // namespace

TReportDefinition TReportDefinition::FromJson(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (!doc.isObject()) {
    throw Exception(QStringLiteral("La definición del informe no es válida (posición %1)").arg(error.offset));
  }
  const QJsonObject o = doc.object();
  TReportDefinition d;
  d.name = o.value(QLatin1String("name")).toString();
  d.kind = o.value(QLatin1String("kind")).toInt();
  d.dataObject = o.value(QLatin1String("dataObject")).toString();
  const QJsonObject page = o.value(QLatin1String("page")).toObject();
  d.pageWidth = page.value(QLatin1String("width")).toDouble(d.pageWidth);
  d.pageHeight = page.value(QLatin1String("height")).toDouble(d.pageHeight);
  const QJsonArray m = page.value(QLatin1String("margins")).toArray();
  if (m.size() == 4) {
    d.marginLeft = m[0].toDouble();
    d.marginTop = m[1].toDouble();
    d.marginRight = m[2].toDouble();
    d.marginBottom = m[3].toDouble();
  }
  const QJsonObject font = o.value(QLatin1String("font")).toObject();
  d.fontFamily = font.value(QLatin1String("family")).toString(d.fontFamily);
  d.fontSize = font.value(QLatin1String("size")).toDouble(d.fontSize);
  d.master = o.value(QLatin1String("master")).toString();
  if (d.master.isEmpty())
    throw Exception(QStringLiteral("La definición del informe no tiene consulta principal"));
  d.detail = o.value(QLatin1String("detail")).toString();
  d.groupNewPage = o.value(QLatin1String("groupNewPage")).toBool();
  const QJsonObject constants = o.value(QLatin1String("constants")).toObject();
  for (auto it = constants.begin(); it != constants.end(); ++it)
    d.constants.emplace_back(it.key(), it->toString());
  const QJsonObject bands = o.value(QLatin1String("bands")).toObject();
  d.reportHeader = Bands(bands.value(QLatin1String("reportHeader")));
  d.pageHeader = Bands(bands.value(QLatin1String("pageHeader")));
  d.groupHeader = Bands(bands.value(QLatin1String("groupHeader")));
  d.detailBands = Bands(bands.value(QLatin1String("detail")));
  d.groupFooter = Bands(bands.value(QLatin1String("groupFooter")));
  d.pageFooter = Bands(bands.value(QLatin1String("pageFooter")));
  d.reportFooter = Bands(bands.value(QLatin1String("reportFooter")));
  return d;
}
