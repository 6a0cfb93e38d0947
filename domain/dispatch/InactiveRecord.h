#pragma once
// The refusal to edit a record marked inactive, shared by the forms whose records
// carry an "active" flag.

#include <QString>

class TSQLDataSet;

namespace InactiveRecord {

// Raises `message` when the boolean field `activeField` of the current record is
// false (a null flag counts as inactive).
void Refuse(TSQLDataSet& dataSet, const QString& activeField, const QString& message);

// Registers that refusal as a before-edit rule named `name` on data object `id`.
void RegisterRefusal(int id, const QString& name, const QString& activeField, const QString& message);

}  // namespace InactiveRecord
