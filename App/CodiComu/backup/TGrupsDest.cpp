/*
 * Maps archive groups to destination folders, where Set replaces a group's folder or appends a new
 * pair. The default map puts group 1 in the executable's folder and group 2 in the process-wide
 * data folder, or in DATADIR beside the executable when none was set.
 */
#include "App/CodiComu/backup/TGrupsDest.h"

#include "platform/os/ExecutableFolder.h"

namespace {

QString& DefaultDataFolder() {
  static QString folder;
  return folder;
}

}  // namespace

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
  map.Set(1, ExecutableFolder::Path());
  const QString& data = DefaultDataFolder();
  map.Set(2, data.isEmpty() ? ExecutableFolder::File(QStringLiteral("DATADIR")) : data);
  return map;
}

void TGrupsDest::SetDefaultDataFolder(const QString& folder) { DefaultDataFolder() = folder; }
