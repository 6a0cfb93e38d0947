#pragma once
// Where the main window's children open in several-window style: the first time at the
// size their fields ask for (the form view's size hint), bounded by the client area;
// after that where and as large as they were last left, kept per form node in the INI
// file (section "Ventanas", key "Formulario" + node, "x,y,ancho,alto" in the client
// area). Process windows keep their size there too, by their object name.

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class TIniFile;

namespace ChildGeometry {

extern const QString kSection;  // "Ventanas"
QString FormKey(int node);      // "Formulario11780"

// The rect "x,y,ancho,alto"; empty when the text is not four integers with a positive size.
QRect ParseRect(const QString& text);
QString RectText(const QRect& rect);

// The first place of a child wanting `wanted` in an area of `area`: at the origin, as
// large as wanted but no larger than the area.
QRect FirstPlace(QSize wanted, QSize area);
// A kept place made to fit the area: no larger than it, moved inside it.
QRect Fitted(const QRect& kept, QSize area);

// Places a just-shown child and keeps its place in `ini` from then on; `save` writes
// the INI file, once the child closes.
void Place(QMdiSubWindow& sub, QMdiArea& area, TIniFile& ini, int node, std::function<void()> save);

// The sizes of the process windows kept in the INI file `ini` gives ("Ventanas", the
// window's object name, "ancho,alto"), written by `save` after each change; empty
// functions stop keeping them.
void KeepProcessWindowSizes(std::function<TIniFile*()> ini, std::function<void()> save);

}  // namespace ChildGeometry
