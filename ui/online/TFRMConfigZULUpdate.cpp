/*
 * Edits the automatic update settings and starts an update on demand. The constructor builds the
 * widgets and loads the proxy values from Parametres, and the interval and alert from
 * UpdateSettings. It then translates the window and shows the dates held for m_appName in the
 * registry store. Apply writes the widgets back through UpdateSettings::Store. UpdateNow runs the
 * update procedure, keeps its outcome and refreshes the dates.
 */
#include "ui/online/TFRMConfigZULUpdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/translate/TZULTranslate.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/windows/GuardedAction.h"
#include "services/online/UpdateSettings.h"
#include "shell/catalogue/CCTranslate.h"
#include "ui/widgets/DialogButtons.h"

namespace {

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QString DateText(const QDateTime& moment) {
  // An invalid moment, such as no recorded contact, shows the catalogue text 2005 instead of a
  // blank.
  return moment.isValid() ? moment.toString(QStringLiteral("dd/MM/yyyy hh:mm")) : ccTranslate(2005);
}

}  // namespace

TFRMConfigZULUpdate::TFRMConfigZULUpdate(TRegistryStore& registry, QString appName, QString title,
                                         QWidget* parent)
    : QDialog(parent), m_registry(registry), m_appName(std::move(appName)), m_title(std::move(title)) {
  setObjectName(QStringLiteral("FRMConfigZULUpdate"));
  setWindowTitle(QStringLiteral("Configurar las actualizaciones automáticas"));
  auto* proxy = Named(new QGroupBox(QStringLiteral("Proxy"), this), "gbProxy");
  m_useProxy = Named(new QCheckBox(QStringLiteral("Usar Proxy para conectar"), proxy), "chkUsarProxy");
  m_server = Named(new QLineEdit(proxy), "edtServidorProxy");
  m_port = Named(new QLineEdit(proxy), "edtPuertoProxy");
  auto* proxyForm = new QFormLayout(proxy);
  proxyForm->addRow(m_useProxy);
  proxyForm->addRow(QStringLiteral("Servidor proxy"), m_server);
  proxyForm->addRow(QStringLiteral("Puerto"), m_port);

  m_interval = Named(new QComboBox(this), "cbIntervalo");
  m_interval->addItems({QStringLiteral("Cada semana"), QStringLiteral("Cada mes"), QStringLiteral("Nunca")});
  m_alert =
      Named(new QCheckBox(QStringLiteral("Avisar antes de actualizar un programa de forma automática"), this),
            "chkAvisar");
  m_lastConnect = Named(new QLabel(this), "lblUltimaConexion");
  m_lastUpdate = Named(new QLabel(this), "lblUltimaActualizacion");
  m_lastUpdateCaption =
      Named(new QLabel(QStringLiteral("Última actualización"), this), "lblUltimaActualizacionT");
  m_force = Named(new QCheckBox(QStringLiteral("Forzar descarga de archivos"), this), "chkForzar");
  auto* now = Named(new QPushButton(QStringLiteral("Actualizar ahora"), this), "btnActualizarAhora");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Actualizar automáticamente:"), m_interval);
  form->addRow(m_alert);
  form->addRow(QStringLiteral("Última conexión"), m_lastConnect);
  form->addRow(m_lastUpdateCaption, m_lastUpdate);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(proxy);
  layout->addLayout(form);
  layout->addWidget(m_force);
  layout->addWidget(now, 0, Qt::AlignLeft);
  layout->addWidget(AcceptCancelButtons(this, [this] { return Apply(); }));
  // The guard stops here whatever UpdateNow rethrows after refreshing the dates.
  connect(now, &QPushButton::clicked, this, [this] { GuardedAction([this] { UpdateNow(); }); });

  const TParametres& p = Parametres();
  m_useProxy->setChecked(p.AsBoolean(UpdateSettings::kUsarProxy));
  m_server->setText(p.AsString(UpdateSettings::kProxyServer));
  m_port->setText(QString::number(p.AsInteger(UpdateSettings::kProxyPort)));
  const int days = UpdateSettings::Days();
  // 0 days shows Nunca, 30 shows Cada mes, and any other count shows Cada semana; a stored 14
  // therefore shows as weekly and is stored back as 7 by Apply.
  m_interval->setCurrentIndex(days == 0 ? 2 : days == 30 ? 1 : 0);
  m_alert->setChecked(UpdateSettings::AlertOnUpdate());
  BPLTranslate().Execute(this, QStringLiteral("CC_TFRMConfigZULUpdate"));
  RefreshDates();
}

void TFRMConfigZULUpdate::RefreshDates() {
  // This instance is built only to read the dates, without the service address that UpdateNow
  // passes.
  const TZULUpdate update(m_registry, m_appName, QString());
  m_lastConnect->setText(DateText(update.LastConnect()));
  const QDateTime last = update.LastUpdate();
  m_lastUpdate->setText(DateText(last));
  // When no update was recorded, the date and its caption hide together; the last connection
  // always shows, with the fallback text if needed.
  m_lastUpdate->setVisible(last.isValid());
  m_lastUpdateCaption->setVisible(last.isValid());
}

bool TFRMConfigZULUpdate::Apply() {
  // The table follows the order of m_interval (0 weekly, 1 monthly, 2 never at 0 days), the
  // inverse of the constructor's mapping.
  const int days[] = {7, 30, 0};
  try {
    UpdateSettings::Store(m_useProxy->isChecked(), m_server->text(), m_port->text(), m_alert->isChecked(),
                          days[m_interval->currentIndex()]);
  } catch (const Exception& e) {
    Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
    return false;
  }
  return true;
}

void TFRMConfigZULUpdate::UpdateNow() {
  TZULUpdate update(m_registry, m_appName, UpdateSettings::ServiceUrl());
  update.Forced = m_force->isChecked();
  TUpdateProcedureOptions options;
  options.title = m_title;
  options.updaterPath = UpdateSettings::UpdaterPath();
  try {
    // m_outcome changes only when the procedure returns, so on a throw the old outcome stays; the
    // dates are refreshed on both paths before the exception goes on.
    m_outcome = RunUpdateProcedure(update, options);
  } catch (...) {
    RefreshDates();
    throw;
  }
  RefreshDates();
  // Only these two outcomes close the dialog with accept, leaving the action to the caller through
  // Outcome(); any other outcome keeps the dialog open.
  if (m_outcome.kind == TUpdateOutcome::TKind::StartUpdater ||
      m_outcome.kind == TUpdateOutcome::TKind::OpenPage)
    accept();
}
