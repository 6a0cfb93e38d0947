#pragma once
// The program's main window. It hosts the data forms of the application tree, either
// as multiple-document children of a QMdiArea or docked one at a time; shows the
// current centre and the speed buttons to the principal forms; builds its menus from
// the tree plus the shell's fixed commands, which live with their features
// (BackupCommands, DataBaseCommands, SettingsCommands, UpdateCommands, CentreCommands,
// SepaCheckCommand, HelpCommands, TLanguageMenu) and are wired here; and follows the
// connection events of the configuration (AppConfig()). Start() runs the start-up
// sequence that the window's creation drives. The window is made after the program's
// wiring (apps/desktop/TProgramWiring.h), which configures the edition it shows.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "shell/config/TZULMenuForm.h"
#include "shell/resources/RecordPicker.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TLanguageMenu;
class TZULAppPaintBackGroundForm;
class TZULFormView;

class TFRMMenuLevel0Ext : public QMainWindow, public TZULMenuForm {
  Q_OBJECT
public:
  // The window's modal windows go through RunModal (platform/zul/windows/ModalRunner.h).
  explicit TFRMMenuLevel0Ext(QWidget* parent = nullptr);
  ~TFRMMenuLevel0Ext() override;

  // The start-up: configuration, Init, menus, messages, translation. False when the
  // program must end at once (foreign application file, refused login, the person
  // declined to go on with damaged saved parameters). Any other error is shown and
  // the window goes on without what failed. At the end only what was read is saved
  // back (resources, the window's place).
  bool Start();
  // Runs the first activation now unless it has run (it normally follows the
  // window's first activation).
  void EnsureFirstActivation();
  bool FirstActivationDone() const { return m_firstActivationDone; }
  // Shows the window where and as large as it was when the program last ended
  // (maximised the first time).
  void ShowAsLastTime();
  // Closing without the question: child forms closed, settings stored, Finish.
  void Shutdown();

  // The form of a node: a new view, or the one already open in multiple-window style
  // brought to the front. nullptr when the node has no form.
  TZULFormView* OpenNode(int node);
  // Closes the child forms but `except`, each asking about its record's changes as
  // closing it does; the first the person keeps (Cancel) stays open with the rest,
  // and false tells the command that wanted them closed not to go on. While the
  // program ends none is kept (the record's changes are dropped).
  bool CloseChildForms(TZULFormView* except);
  std::vector<TZULFormView*> ChildForms() const;
  void SetMDI(bool on);
  bool IsMDI() const { return m_mdi; }
  QMdiArea* MdiArea() const;
  QWidget* Client() const { return m_client; }
  QLabel* CentreLabel() const { return m_centreLabel; }
  TZULAppPaintBackGroundForm& BackGround() { return *m_background; }
  QString Title() const { return m_title; }
  // An action by object name ("ActSelEmpresa", "MenuItem_idnode_11780"...).
  QAction* Action(const QString& name) const;
  void RefreshCentreLabel();

  // TZULMenuForm
  // A form kept open stops the disconnect: EAbort.
  void CloseChildForms() override;
  void AfterDisconnect() override;
  void AfterConnect() override;
  void AfterFirstActivation() override;
  bool LoadWindowSettings() override;
  bool AllowsMDI() const override { return true; }
  virtual void ChildFormShown(TZULFormView* view, bool mdi, int visibleCount);
  virtual void InitMenus();

signals:
  // The first activation has run (scripts wait for it).
  void FirstActivationFinished();

protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildTopBar();
  void BuildMenus();
  QAction* AddCommand(QMenu* menu, const char* name, const QString& caption, std::function<void()> command,
                      bool needsDataBase);
  void AddNodeMenus(QMenu* menu, int node);
  void FillWindowMenu();
  void UpdateActions();
  void UpdateCaption();
  bool CloseView(TZULFormView* view);
  int ShowPicker(TZULForm& form);
  void ShowToolWindow(TZULForm& form);
  void FirstActivation();
  // The normal close without its question, for the updater.
  void EndForUpdate();
  void RestoreWindowGeometry();
  void StoreWindowGeometry();

  QString m_title;
  bool m_mdi = false;
  bool m_started = false;
  bool m_activated = false;
  bool m_firstActivationDone = false;
  bool m_shutDown = false;
  bool m_shownOnce = false;     // a window never shown has no place to remember
  bool m_geometryRead = false;  // the INI file was read at start-up: the place may be stored
  bool m_geometryRestored = false;
  std::unique_ptr<TZULAppPaintBackGroundForm> m_background;
  QPointer<QWidget> m_client;
  QLabel* m_centreLabel = nullptr;
  QMenu* m_tables = nullptr;
  QMenu* m_billing = nullptr;
  QMenu* m_history = nullptr;
  QMenu* m_queries = nullptr;
  std::unique_ptr<TLanguageMenu> m_language;
  QMenu* m_window = nullptr;
  std::vector<QPointer<QAction>> m_dataBaseActions;  // enabled only with a database open
  QPointer<QAction> m_usersAction;
  std::vector<QPointer<TZULFormView>> m_views;
  TFormModalShower m_previousShower;
};
