#pragma once
// Where the program's own files are and where the person's files go.
//
// A program run from a folder of its own (the build tree, a folder copied whole)
// has its application files, masters and language files beside it. One installed
// as <prefix>/bin/<program> has them in <prefix>/share/lumaresca.
//
// The person's files (the INI file, the resource file, company databases, the
// import's copies and the language files written in save mode) stay beside a
// program that runs from a writable folder of its own, as always. An installed
// program, or one whose folder cannot be written, keeps them under the user's XDG
// folders: the INI file in $XDG_CONFIG_HOME/lumaresca, the rest in
// $XDG_DATA_HOME/lumaresca (~/.config and ~/.local/share when unset).

#include <QString>

namespace ProgramFolders {

inline constexpr char kShareName[] = "lumaresca";

struct TFolders {
  QString files;       // the application files, MastersMDB, lang, the manual
  QString config;      // the INI file
  QString data;        // the resource file, DATADIR, Temp, lang of the person
  bool besideProgram;  // config and data are the program's folder
};

// The folders of a program that runs from `programFolder`.
TFolders For(const QString& programFolder);
// A file of the running program's own (in `files` of its folders).
QString File(const QString& relative);

// $XDG_CONFIG_HOME/lumaresca and $XDG_DATA_HOME/lumaresca (an unset or relative
// variable takes the default below the home folder).
QString UserConfigFolder();
QString UserDataFolder();

// Makes the person's folders (with DATADIR) and copies the language files of the
// program that the person's "lang" folder lacks. Nothing for a program that keeps
// them beside itself. Returns false when a folder cannot be made.
bool PrepareUserFolders(const TFolders& folders);

}  // namespace ProgramFolders
