#pragma once
// "ENVIAR SMS": a wizard over the headless SMS core. Pages: the recipients of the
// calling grid (all, the current one or the selected ones) with the data they offer,
// the message with its insert-field menu and its text file, the summary, the
// gateway account, and the server's response with "Guardar Resultado" and
// "ENVIAR MÁS MENSAJES".

#include "domain/sms/SmsSend.h"
#include "ui/processes/TProcessDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class TccFRMEnviaSMS : public TProcessDialog {
  Q_OBJECT
public:
  enum TPage { pgDestinatarios, pgMensaje, pgResumen, pgIdentificacion, pgRespuesta };

  explicit TccFRMEnviaSMS(TProcessLaunch launch, QWidget* parent = nullptr);

  // The grid's records by mode (0 all, 1 the current, 2 the selected).
  void ChooseMode(int mode);
  // The recipients of these keys (the grid's choice does the same).
  void LoadKeys(const TArrayOfInteger& keys);
  void SetMessage(const QString& text);
  void InsertField(const QString& name);
  bool LoadText(const QString& file);
  bool SaveText(const QString& file);
  // "&Enviar": the checks (each opens its page), the question, the sending.
  bool Send();
  bool SaveResult(const QString& file);
  // "ENVIAR MÁS MENSAJES".
  void MoreMessages();
  void ShowPage(TPage page);

  TSmsSend& Core() { return m_core; }
  TSmsAccount Account() const;

private:
  void Build();
  QWidget* BuildRecipients();
  QWidget* BuildMessage();
  QWidget* BuildSummary();
  QWidget* BuildIdentification();
  QWidget* BuildResponse();
  void ShowRecipients();
  void Refresh();
  void UpdateButtons();

  TSmsSend m_core;
  TSmsSource m_source;
  QTabWidget* m_pages = nullptr;
  QRadioButton* m_modes[3] = {};
  QLabel* m_count = nullptr;
  QListWidget* m_list = nullptr;
  QTableWidget* m_data = nullptr;
  QPlainTextEdit* m_message = nullptr;
  QMenu* m_fields = nullptr;
  QLabel* m_available = nullptr;
  QListWidget* m_summary = nullptr;
  QLabel* m_sends = nullptr;
  QPlainTextEdit* m_preview = nullptr;
  QLineEdit* m_user = nullptr;
  QLineEdit* m_password = nullptr;
  QLineEdit* m_sender = nullptr;
  QLabel* m_where = nullptr;
  QPlainTextEdit* m_log = nullptr;
  QPushButton* m_previous = nullptr;
  QPushButton* m_next = nullptr;
  QPushButton* m_send = nullptr;
  QPushButton* m_more = nullptr;
  QPushButton* m_saveResult = nullptr;
  bool m_filling = false;
};
