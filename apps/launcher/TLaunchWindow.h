#pragma once
// The launcher's one window: the product picture and a bold button per edition.
// A button starts that edition's program from the launcher's own folder and closes
// the window; when the program is not there the person is told which file is
// missing and the window stays.

#include <QString>
#include <QWidget>
#include <functional>

class QPushButton;

class TLaunchWindow : public QWidget {
  Q_OBJECT
public:
  // Shows the missing-program text (a message box with the stop icon by default).
  using TErrorShower = std::function<void(const QString& title, const QString& text)>;
  // Starts a program without waiting for it; its failure is not reported.
  using TStarter = std::function<void(const QString& program)>;

  explicit TLaunchWindow(QString folder, QWidget* parent = nullptr);

  void SetErrorShower(TErrorShower shower) { m_showError = std::move(shower); }
  void SetStarter(TStarter starter) { m_start = std::move(starter); }

  // The button of a program ("lumastd", "lumapro"); nullptr for another name.
  QPushButton* Button(const QString& program) const;
  // What a button does: starts folder + "/" + program and closes, or shows the
  // missing-program message and stays open. Returns whether the program was started.
  bool Launch(const QString& program);

  static QString Title();
  static QString MissingProgramMessage(const QString& path);

private:
  QString m_folder;
  QPushButton* m_lite = nullptr;
  QPushButton* m_full = nullptr;
  TErrorShower m_showError;
  TStarter m_start;
};
