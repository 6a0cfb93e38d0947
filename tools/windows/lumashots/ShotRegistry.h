#pragma once
// The windows lumashots draws. Each area of the program lists its windows in a file
// of its own (Shots*.cpp) with a static ShotRegistration, so adding a window never
// touches another area's list. Pictures are saved in registration order per file.

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

struct Shot {
  const char* file;
  // Returns the window to grab; `keep` holds whatever must live until the grab.
  // A scratch company database is open: ShotsDataBase().
  std::function<QWidget*(std::unique_ptr<QWidget>& keep)> make;
};

std::vector<Shot>& Shots();

struct ShotRegistration {
  ShotRegistration(std::initializer_list<Shot> shots);
};

// The folder the pictures go to (set by main): a shot may write files of its own there.
QString& ShotsFolder();

// The window as the screen shows it with `popup` (a menu, a calendar) open over it:
// the popup is a window of its own, drawn at its place. A picture that takes over `keep`.
QWidget* PictureWithPopup(std::unique_ptr<QWidget>& keep, QWidget& window, QWidget& popup);

class TDataBaseZUL;
// The scratch company database the shots of single windows work on (set by main).
TDataBaseZUL& ShotsDataBase();
void SetShotsDataBase(TDataBaseZUL* db);
