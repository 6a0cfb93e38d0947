#pragma once
// Process windows name their controls as the language files and tests know them.

#include <QString>

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}
