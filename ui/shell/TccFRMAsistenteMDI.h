#pragma once
// The window-style assistant shown once, at the first start: single window or
// multiple windows. The choice goes to "INIT"/"MDI" of the INI file given (the caller
// records that it was asked and saves the file); a note says where to change it.

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class TIniFile;

class TccFRMAsistenteMDI : public QDialog {
  Q_OBJECT
public:
  // background: the picture the preview shows when no choice is hovered.
  TccFRMAsistenteMDI(TIniFile& ini, const QString& appName, const QImage& background,
                     QWidget* parent = nullptr);

  QPushButton* SingleButton() const { return m_single; }
  QPushButton* MultipleButton() const { return m_multiple; }
  QLabel* Note() const { return m_note; }
  QLabel* Preview() const { return m_preview; }

  // Shows the assistant (through RunModal) unless it was asked before, and records in
  // "INIT"/"RememberMDIOption" that it was: closing it without a choice keeps the
  // default style. True when it was shown (the caller saves the file).
  static bool AskOnce(TIniFile& ini, const QString& appName, const QImage& background,
                      QWidget* parent = nullptr);

  // The sample pictures: 0 multiple windows, 1 single window (drawn over a background).
  static QImage SamplePicture(const QImage& background, bool multiple);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Choose(bool mdi);
  void ShowPreview(const QImage& image);

  TIniFile& m_ini;
  QImage m_background;
  QImage m_samples[2];
  QPushButton* m_single;
  QPushButton* m_multiple;
  QLabel* m_note;
  QLabel* m_preview;
};
