#pragma once
// Picking a record on the form of a node of the application file, for the rules and
// the main window's centre label. The form is built on the application object that
// REGISTER_LIBRARY kept, positioned on the record asked for by its key, and shown
// through the one record-picker seam: the modal shower of shell/resources/RecordPicker.h,
// which the main window plugs once at start-up.

#include <QVariant>
#include <memory>

class TZULForm;

namespace NodePicker {

// Whether a shower is plugged; without one nothing can be picked.
bool Available();

// Shows the node's form with `mode`, on the record whose key is `preset` when one is
// given. Returns the form when the user picked a record (the caller reads the picked
// record from it and frees it); nothing when the user cancelled or the node has no
// form. Raises without a shower or without an application object.
std::unique_ptr<TZULForm> Pick(int node, int mode, const QVariant& preset = QVariant());

}  // namespace NodePicker
