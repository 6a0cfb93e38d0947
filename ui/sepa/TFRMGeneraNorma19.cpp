/*
 * Edits a TNorma19Form and mirrors it in widgets. Each widget change is written into the form
 * first; then ShowState copies all of the form's values back, under signal blockers so that the
 * copying does not fire the handlers again. The constructor loads the calling list's grid into the
 * form under GuardedAction before building, so the methods and the "selected" option already
 * reflect it. Aceptar makes the remittance through the form, turns it into report lines and shows
 * them modally; when anything throws, it returns false and the window stays open.
 */
#include "ui/sepa/TFRMGeneraNorma19.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "domain/dispatch/RuleDataBase.h"
#include "domain/sepa/Norma19Cores.h"
#include "platform/core/Dialogs.h"
#include "platform/zul/windows/GuardedAction.h"
#include "platform/zul/windows/ModalRunner.h"
#include "shell/catalogue/CCTranslate.h"
#include "ui/processes/ProcessWidgets.h"
#include "ui/processes/TProcessDateEdit.h"
#include "ui/processes/WidgetNames.h"
#include "ui/widgets/TFRMResultadoProcceso.h"

TFRMGeneraNorma19::TFRMGeneraNorma19(TProcessLaunch launch, QWidget* parent)
    : TProcessDialog(std::move(launch), parent), m_form(RuleDataBase::Of(Launch().context)) {
  setObjectName(QStringLiteral("FRMGeneraNorma19"));
  setWindowTitle(ccExeTranslate(10304));
  GuardedAction([this] { m_form.SetGrid(Launch().context.grid); });
  Build();
  ShowState();
}

void TFRMGeneraNorma19::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QFormLayout;
  m_method = Named(new QComboBox(this), "cbFormaCobro");
  // Combo items follow the order of Methods(), so a combo index is the method index used by
  // SetMethodIndex and MethodIndex.
  for (const TNorma19Method& method : m_form.Methods()) m_method->addItem(method.text);
  fields->addRow(Named(new QLabel(QStringLiteral("Banco (forma de cobro):"), this), "lblFormaCobro"),
                 m_method);
  m_date = DateEdit(this, "dtpFechaCobro");
  fields->addRow(Named(new QLabel(QStringLiteral("Fecha de cobro:"), this), "lblFechaCobro"), m_date);
  auto* fileRow = new QHBoxLayout;
  m_file = Named(new QLineEdit(this), "edArchivo");
  m_file->setMinimumWidth(360);
  auto* browse = Named(new QToolButton(this), "sbArchivo");
  browse->setText(QStringLiteral("..."));
  fileRow->addWidget(m_file);
  fileRow->addWidget(browse);
  fields->addRow(Named(new QLabel(QStringLiteral("Archivo a generar:"), this), "lblArchivo"), fileRow);
  layout->addLayout(fields);

  auto* scope = Named(new QGroupBox(QStringLiteral("Recibos a incluir"), this), "gbRecibos");
  auto* scopeLayout = new QHBoxLayout(scope);
  m_selected = Named(new QRadioButton(ccExeTranslate(10313), scope), "rbSeleccionada");
  m_all = Named(new QRadioButton(ccExeTranslate(10314), scope), "rbTodas");
  scopeLayout->addWidget(m_selected);
  scopeLayout->addWidget(m_all);
  scopeLayout->addStretch();
  layout->addWidget(scope);
  layout->addWidget(
      Named(new QLabel(QStringLiteral("Se genera un archivo SEPA de adeudos directos (pain.008.001.02, "
                                      "Cuaderno 19.14 en XML)."),
                       this),
            "lblFormato"));

  connect(m_method, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The file follows the method only while the person has not changed it. If the file still
    // equals the proposal made for the old method, the new proposal replaces it; a typed or picked
    // name is kept.
    const bool proposed = m_form.File() == m_form.ProposedFile();
    m_form.SetMethodIndex(index);
    if (proposed) m_form.SetFile(m_form.ProposedFile());
    ShowState();
  });
  connect(m_date, &TProcessDateEdit::dateChanged, this, [this](const QDate& day) {
    const bool proposed = m_form.File() == m_form.ProposedFile();
    // Same rule as for the method: a new collection date renews only a file name that still equals
    // the proposal.
    m_form.SetCollectionDate(DayDate::FromDate(day));
    if (proposed) m_form.SetFile(m_form.ProposedFile());
    ShowState();
  });
  // Typing writes to the form without calling ShowState, so the text being typed is never
  // rewritten under the cursor.
  connect(m_file, &QLineEdit::textEdited, this, [this](const QString& text) { m_form.SetFile(text); });
  connect(browse, &QToolButton::clicked, this, [this] {
    const QString file = Dialogs::Current().PickSaveFile(ccExeTranslate(10304), m_form.File(),
                                                         QStringLiteral("Archivos SEPA (*.xml)"));
    // ShowState also runs after a cancelled picker, which leaves the form's file unchanged.
    if (!file.isEmpty()) m_form.SetFile(file);
    ShowState();
  });
  connect(m_selected, &QRadioButton::clicked, this, [this] {
    m_form.SetAll(false);
    ShowState();
  });
  connect(m_all, &QRadioButton::clicked, this, [this] {
    m_form.SetAll(true);
    ShowState();
  });

  AddButtons(layout, QStringLiteral("Aceptar"), "BBAcceptar", QStringLiteral("Cancelar"), "BBCancel",
             [this] { return Aceptar(); });
}

void TFRMGeneraNorma19::ShowState() {
  // The blockers keep setCurrentIndex and setDate from emitting the change signals, which would
  // otherwise write back into the form and propose the file again.
  const QSignalBlocker method(m_method);
  const QSignalBlocker date(m_date);
  m_method->setCurrentIndex(m_form.MethodIndex());
  m_date->setDate(DayDate::ToDate(m_form.CollectionDate()));
  // The text is set only when it differs, so a matching text keeps its cursor and selection.
  if (m_file->text() != m_form.File()) m_file->setText(m_form.File());
  // The selected-invoice option is disabled when the form does not offer it. Both radio buttons
  // are set from All() alone.
  m_selected->setEnabled(m_form.SelectedOffered());
  m_selected->setChecked(!m_form.All());
  m_all->setChecked(m_form.All());
}

bool TFRMGeneraNorma19::Aceptar() {
  QStringList lines;
  // RemittanceReport runs on the result of m_form.Aceptar() inside the same guard, so a throw from
  // either gives false and no result window is shown.
  if (!GuardedAction([&] { lines = Norma19::RemittanceReport(m_form.Aceptar()); })) return false;
  TFRMResultadoProcceso result(this);
  result.setWindowTitle(ccExeTranslate(10304));
  result.SetLines(lines);
  RunModal(result);
  return true;
}
