/*
 * Builds two widgets shared by process windows: a bold title at 1.3 times the font size and a
 * dd/MM/yyyy date edit with a calendar popup, each named through Named.
 */
#include "processes/windows/ProcessWidgets.h"

#include <QDateEdit>
#include <QLabel>

#include "processes/windows/WidgetNames.h"

QLabel* TitleLabel(const QString& text, QWidget* parent) {
  auto* title = Named(new QLabel(text, parent), "stCaptionTitulo");
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  title->setFont(bold);
  return title;
}

QDateEdit* DateEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QDateEdit(parent), name);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return edit;
}
