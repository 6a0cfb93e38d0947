#pragma once
// "Configurar las actualizaciones automáticas": the proxy, how often the program
// checks, the question before updating, the dates of the last contact and update,
// and "Actualizar ahora" (forcing every file when ticked). What the check decided is
// left in Outcome() for the main window (start the updater, open a page).
#include <QDialog>

#include "services/online/ZULUpdate.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TRegistryStore;

class TFRMConfigZULUpdate : public QDialog {
  Q_OBJECT
public:
  TFRMConfigZULUpdate(TRegistryStore& registry, QString appName, QString title, QWidget* parent = nullptr);

  // "Aceptar": checks and stores the settings; false (after the message) when refused.
  bool Apply();
  // "Actualizar ahora".
  void UpdateNow();
  const TUpdateOutcome& Outcome() const { return m_outcome; }
  void RefreshDates();

private:
  TRegistryStore& m_registry;
  QString m_appName;
  QString m_title;
  TUpdateOutcome m_outcome;
  QCheckBox* m_useProxy;
  QLineEdit* m_server;
  QLineEdit* m_port;
  QComboBox* m_interval;
  QCheckBox* m_alert;
  QCheckBox* m_force;
  QLabel* m_lastConnect;
  QLabel* m_lastUpdate;
  QLabel* m_lastUpdateCaption;
};
