/*
 * Builds one labelled line edit per company parameter, fills them from the database's application
 * parameters and writes them back on OK. The grid row, the kLabels entry, the m_edits slot and
 * CompanyParameter(i) all share one index, so kLabels must stay in CompanyParameter() order and
 * kPostCode and kLogo must match positions in it. Values() and SetValues() carry the fields as a
 * list in that order. Save() reads the fields through Values(), and the OK handler accepts the
 * window only when Save() throws no Exception.
 */
#include "ui/shell/TCCFRMConfDatosEmpresa.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/translate/TZULTranslate.h"
#include "shell/parameters/TParametrosApp.h"

namespace {

// Labels in the order of CompanyParameter(); the edits are named "edt" + parameter.
constexpr const char* kLabels[kCompanyParameterCount] = {
    "Nombre",
    "Dirección",
    "Población",
    "Código Postal",
    "CIF",
    "Teléfonos",
    "Logotipo",
    "Información del Registro Mercantil",
    "Número de inscripción en la seguridad social (cuenta cotización)",
};
// Index of "Código Postal" in kLabels; after the loop its edit gets a 10-character limit.
constexpr int kPostCode = 3;
// Index of "Logotipo" in kLabels; that row gets a "..." picker button beside its edit.
constexpr int kLogo = 6;

}  // namespace

TCCFRMConfDatosEmpresa::TCCFRMConfDatosEmpresa(TDataBaseZUL& db, QWidget* parent)
    : QDialog(parent), m_db(db) {
  setObjectName(QStringLiteral("CCFRMConfDatosEmpresa"));
  setWindowTitle(QStringLiteral("DATOS DE LA EMPRESA ASOCIADA CON LA BASE DE DATOS"));
  auto* grid = new QGridLayout;
  for (int i = 0; i < kCompanyParameterCount; ++i) {
    const QString name = QString::fromLatin1(CompanyParameter(i).name);
    auto* label = new QLabel(QString::fromUtf8(kLabels[i]), this);
    label->setObjectName(QStringLiteral("lbl") + name);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edt") + name);
    edit->setMinimumWidth(360);
    label->setBuddy(edit);
    m_edits[static_cast<size_t>(i)] = edit;
    grid->addWidget(label, i, 0);
    // The logo row nests the edit and the 30-pixel button in a horizontal layout, so both share
    // column 1 of the grid.
    if (i == kLogo) {
      auto* row = new QHBoxLayout;
      row->addWidget(edit);
      auto* pick = new QPushButton(QStringLiteral("..."), this);
      pick->setObjectName(QStringLiteral("btnLogo"));
      pick->setFixedWidth(30);
      connect(pick, &QPushButton::clicked, this, &TCCFRMConfDatosEmpresa::PickLogo);
      row->addWidget(pick);
      grid->addLayout(row, i, 1);
    } else {
      grid->addWidget(edit, i, 1);
    }
  }
  m_edits[kPostCode]->setMaxLength(10);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  auto* cancel = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancelar"));
  // If Save() throws, the message is shown and accept() is skipped, so the dialog stays open with
  // the typed values.
  connect(ok, &QPushButton::clicked, this, [this] {
    try {
      Save();
      accept();
    } catch (const Exception& e) {
      Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
    }
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  BPLTranslate().Execute(this, QStringLiteral("CC_TCCFRMConfDatosEmpresa"));
  // Parameters are declared before being read, and each edit starts with the stored value or with
  // the fallback "?" passed to GetString.
  TParametrosApp& params = ParametrosApp(m_db);
  DeclareCompanyParameters(params);
  QStringList values;
  for (int i = 0; i < kCompanyParameterCount; ++i) {
    values << params.GetString(QString::fromLatin1(CompanyParameter(i).name), QStringLiteral("?"));
  }
  SetValues(values);
}

QStringList TCCFRMConfDatosEmpresa::Values() const {
  QStringList values;
  for (const QLineEdit* edit : m_edits) {
    values << edit->text();
  }
  return values;
}

void TCCFRMConfDatosEmpresa::SetValues(const QStringList& values) {
  // Stops at the shorter length: a short list leaves the later edits untouched, and extra entries
  // are ignored.
  for (int i = 0; i < kCompanyParameterCount && i < values.size(); ++i) {
    m_edits[static_cast<size_t>(i)]->setText(values.at(i));
  }
}

void TCCFRMConfDatosEmpresa::PickLogo() {
  QLineEdit* edit = m_edits[kLogo];
  // With an empty field the picker gets no folder; otherwise it opens in the absolute folder of
  // the current file, as QFileInfo computes it.
  const QString folder = edit->text().isEmpty() ? QString() : QFileInfo(edit->text()).absolutePath();
  const QString file = Dialogs::Current().PickOpenFile(QStringLiteral("Logotipo"), folder,
                                                       QStringLiteral("*.png *.jpg *.jpeg *.bmp *.gif"));
  // An empty result means the picker was cancelled, so the old path is kept.
  if (!file.isEmpty()) {
    edit->setText(file);
  }
}

void TCCFRMConfDatosEmpresa::Save() {
  TParametrosApp& params = ParametrosApp(m_db);
  const QStringList values = Values();
  // Values() returns exactly one entry per edit, so at(i) stays in range for every parameter
  // index.
  for (int i = 0; i < kCompanyParameterCount; ++i) {
    params.SetValue(QString::fromLatin1(CompanyParameter(i).name), values.at(i));
  }
  DeclareCompanyParameters(params);
}
