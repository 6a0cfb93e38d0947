/*
 * Holds the group-to-folder map and the process-wide defaults behind Default(). The two default
 * folders are function-local statics, empty until set; Default() falls back to the executable's
 * folder and its DATADIR when they are.
 */
#include "services/backup/TGrupsDest.h"

#include "platform/os/ExecutableFolder.h"

namespace {

QString& DefaultDataFolder() {
  static QString folder;
  return folder;
}

QString& DefaultProgramFolder() {
  static QString folder;
  return folder;
}

}  // namespace

// A group already present has its folder replaced, so each group appears at most once; lookups are
// linear.
void TGrupsDest::Set(int group, const QString& folder) {
  for (TGrupDest& item : m_items) {
    if (item.group == group) {
      item.folder = folder;
      return;
    }
  }
  m_items.push_back({group, folder});
}

std::optional<QString> TGrupsDest::Folder(int group) const {
  for (const TGrupDest& item : m_items)
    if (item.group == group) return item.folder;
  return std::nullopt;
}

TGrupsDest TGrupsDest::Default() {
  TGrupsDest map;
  const QString& program = DefaultProgramFolder();
  map.Set(1, program.isEmpty() ? ExecutableFolder::Path() : program);
  const QString& data = DefaultDataFolder();
  map.Set(2, data.isEmpty() ? ExecutableFolder::File(QStringLiteral("DATADIR")) : data);
  return map;
}

void TGrupsDest::SetDefaultDataFolder(const QString& folder) { DefaultDataFolder() = folder; }

void TGrupsDest::SetDefaultProgramFolder(const QString& folder) { DefaultProgramFolder() = folder; }
