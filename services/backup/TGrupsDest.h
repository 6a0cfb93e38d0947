#pragma once
// The numbered folders an archive stores names relative to: group 1 the program's
// folder, group 2 the data folder (the default map); group 0 is no group.

#include <QString>
#include <optional>
#include <vector>

struct TGrupDest {
  int group = 0;
  QString folder;
};

class TGrupsDest {
public:
  // Adds or replaces a group (group above 0).
  void Set(int group, const QString& folder);
  std::optional<QString> Folder(int group) const;
  const std::vector<TGrupDest>& Items() const { return m_items; }

  // The process-wide default map: 1 = the program's folder, 2 = the data folder.
  static TGrupsDest Default();
  // The data folder of the default map (set by the program once its configuration
  // is known; until then the "DATADIR" folder beside the program).
  static void SetDefaultDataFolder(const QString& folder);
  // The program's folder of the default map: where the resource file lives (until set,
  // the program's own folder; an installed program keeps it in the user's folder).
  static void SetDefaultProgramFolder(const QString& folder);

private:
  std::vector<TGrupDest> m_items;
};
