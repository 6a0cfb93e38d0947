#pragma once
// The engine's own check of a whole file: "ok" when every table and index is sound,
// else its first complaint. In test_support_db.
#include <QString>

class TDataBaseZUL;

QString IntegrityCheck(TDataBaseZUL& db);
