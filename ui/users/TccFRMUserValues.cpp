/*
 * Builds and runs the data window of one user: edits for name, full name and password, a checkable
 * list of the properties the passwords object lists, and, when that object is a
 * TZULPasswordsDataBase, a grid of rights per table. The grid rows follow m_tables, and each right
 * is read from and toggled in m_rights. "Aceptar" calls Apply, which gathers Values(), checks them
 * through CheckValid, then adds, modifies or deletes the user. For database users it then writes
 * m_rights. A failure is shown as an error and keeps the window open.
 */
#include "ui/users/TccFRMUserValues.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/translate/TZULTranslate.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/users/TZULPasswordsDataBase.h"
#include "ui/widgets/DialogButtons.h"

namespace {

// Window heights at the fixed width of 560: with the rights grid shown, and with it hidden because
// there are no tables.
constexpr int kHeightWithTables = 460;
constexpr int kHeightWithoutTables = 196;

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

// m_dbUsers is null for any passwords object that is not a TZULPasswordsDataBase; then no rights
// are read or written and the grid stays empty and hidden.
TccFRMUserValues::TccFRMUserValues(TUserAction action, const TUserValues& user,
                                   TCustomZULPasswords& passwords, QWidget* parent)
    : QDialog(parent),
      m_action(action),
      m_original(user),
      m_passwords(passwords),
      m_dbUsers(dynamic_cast<TZULPasswordsDataBase*>(&passwords)) {
  setObjectName(QStringLiteral("TccFRMUserValues"));
  setWindowTitle(ccTranslateFmt(1680, {passwords.ObjectName()}));

  m_user = NewEdit(this, "edtUsuario");
  m_user->setText(user.name);
  // The name can be typed only when adding; for modify and delete it stays as given.
  m_user->setEnabled(action == uaAdd);
  m_fullName = NewEdit(this, "edtNombre");
  m_fullName->setText(user.fullName);
  m_password = NewEdit(this, "edtPassword");
  m_password->setEchoMode(QLineEdit::Password);
  m_changePassword = new QCheckBox(QStringLiteral("Cambiar la contraseña"), this);
  m_changePassword->setObjectName(QStringLiteral("chkCambiarPassword"));
  // The password edit starts enabled only when adding; otherwise it follows the "Cambiar la
  // contraseña" box, which is shown only then.
  m_changePassword->setVisible(action != uaAdd);
  m_password->setEnabled(action == uaAdd);
  connect(m_changePassword, &QCheckBox::toggled, m_password, &QWidget::setEnabled);

  passwords.GetPropertyNames(m_propertyNames);
  m_propertiesLabel = NewLabel(this, "lblPropiedades", QStringLiteral("Propiedades"));
  m_properties = new QListWidget(this);
  m_properties->setObjectName(QStringLiteral("lstPropiedades"));
  for (const TUserPropertyName& property : m_propertyNames) {
    auto* item = new QListWidgetItem(property.name, m_properties);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // A property is ticked only when all of its bits are set, and one of value 0 never is. For
    // example, value 6 against properties 4 gives 4 & 6 = 4, not 6, so it stays unticked.
    const bool all = property.value != 0 && (user.properties & property.value) == property.value;
    item->setCheckState(all ? Qt::Checked : Qt::Unchecked);
  }
  m_properties->setEnabled(!m_propertyNames.empty());
  m_propertiesLabel->setEnabled(!m_propertyNames.empty());
  m_properties->setFixedHeight(54);

  if (m_dbUsers) {
    m_rights = m_dbUsers->ReadUserRights(user.name);
    for (const QString& line : m_dbUsers->RightsTables()) {
      // Lines with an empty name before '=' are dropped, so that grid row i always matches
      // m_tables[i].
      if (!line.section(QLatin1Char('='), 0, 0).trimmed().isEmpty()) m_tables << line;
    }
  }
  m_grid = new QTableWidget(this);
  m_grid->setObjectName(QStringLiteral("grdPermisos"));
  m_grid->setMinimumHeight(260);
  // FillGrid needs m_tables and m_rights filled first.
  FillGrid();
  connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TccFRMUserValues::ToggleRight);

  auto* fields = new QGridLayout;
  fields->addWidget(NewLabel(this, "lblUsuario", QStringLiteral("Usuario")), 0, 0);
  fields->addWidget(m_user, 0, 1);
  fields->addWidget(NewLabel(this, "lblNombre", QStringLiteral("Nombre")), 1, 0);
  fields->addWidget(m_fullName, 1, 1);
  fields->addWidget(NewLabel(this, "lblPassword", QStringLiteral("Contraseña")), 2, 0);
  fields->addWidget(m_password, 2, 1);
  fields->addWidget(m_changePassword, 3, 1);
  fields->addWidget(m_propertiesLabel, 0, 2, Qt::AlignTop);
  fields->addWidget(m_properties, 0, 3, 3, 1);
  fields->setColumnStretch(1, 1);

  QDialogButtonBox* buttons = AcceptCancelButtons(this, [this] { return Apply(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(m_grid, 1);
  // With no grid, the stretch keeps the fields at the top above the buttons.
  if (m_tables.isEmpty()) layout->addStretch();
  layout->addWidget(buttons);

  BPLTranslate().Execute(this, QStringLiteral("CC_TccFRMUserValues"));
  m_grid->setVisible(!m_tables.isEmpty());
  resize(560, m_tables.isEmpty() ? kHeightWithoutTables : kHeightWithTables);
}

void TccFRMUserValues::FillGrid() {
  m_grid->setColumnCount(5);
  m_grid->setHorizontalHeaderLabels(
      {QStringLiteral("Tabla"), ccTranslate(1681), ccTranslate(1682), ccTranslate(1683), ccTranslate(1684)});
  m_grid->setRowCount(static_cast<int>(m_tables.size()));
  m_grid->verticalHeader()->setVisible(false);
  m_grid->verticalHeader()->setDefaultSectionSize(22);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column <= 4; ++column) m_grid->setColumnWidth(column, 72);
  for (int row = 0; row < m_tables.size(); ++row) {
    // The name is the trimmed text before the first '=' and the caption is everything after it.
    // "CLI=Clientes" shows "Clientes"; "CLI" alone has an empty caption and shows "CLI".
    const QString name = m_tables[row].section(QLatin1Char('='), 0, 0).trimmed();
    const QString caption = m_tables[row].section(QLatin1Char('='), 1);
    m_grid->setItem(row, 0, new QTableWidgetItem(caption.isEmpty() ? name : caption));
    for (int column = 1; column <= 4; ++column) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      m_grid->setItem(row, column, item);
    }
    // ShowRow writes into the cells of columns 1 to 4, so they must exist before it runs.
    ShowRow(row);
  }
}

void TccFRMUserValues::ShowRow(int row) {
  const QString name = m_tables[row].section(QLatin1Char('='), 0, 0).trimmed();
  const TTableUserRights rights = m_rights.RightsOf(name);
  for (int column = 1; column <= 4; ++column) {
    // Grid columns 1 to 4 map to rights 0 to 3, and each cell shows one of two translated texts
    // depending on whether that right is set.
    m_grid->item(row, column)->setText(ccTranslate(rights.Right(column - 1) ? 106 : 107));
  }
}

void TccFRMUserValues::ToggleRight(int row, int column) {
  // Double clicks on the caption column (0), or outside the grid, change nothing.
  if (row < 0 || row >= m_tables.size() || column < 1 || column > 4) return;
  const QString name = m_tables[row].section(QLatin1Char('='), 0, 0).trimmed();
  // Entry returns a reference into m_rights, so the toggle changes the stored rights themselves.
  // ShowRow then redraws all four cells of the row from them.
  TTableUserRights& entry = m_rights.Entry(name);
  entry.SetRight(column - 1, !entry.Right(column - 1));
  ShowRow(row);
}

TUserValues TccFRMUserValues::Values() const {
  // Starting from the original keeps any field this window does not edit. The password stays the
  // original one unless adding or the change box is ticked.
  TUserValues values = m_original;
  values.name = m_user->text();
  values.fullName = m_fullName->text();
  if (m_action == uaAdd || m_changePassword->isChecked()) values.password = m_password->text();
  // Properties are rebuilt from the ticked items, whose order matches m_propertyNames. Any
  // original bit that no listed property covers ends up cleared.
  int properties = 0;
  for (int i = 0; i < m_properties->count(); ++i) {
    if (m_properties->item(i)->checkState() == Qt::Checked) properties |= m_propertyNames[i].value;
  }
  values.properties = properties;
  return values;
}

bool TccFRMUserValues::Apply() {
  try {
    const TUserValues values = Values();
    const bool newPassword = m_action == uaAdd || m_changePassword->isChecked();
    // When the password is not being changed, an empty string is passed to CheckValid in its
    // place.
    m_passwords.CheckValid(values.name, newPassword ? values.password : QString(), values.fullName);
    switch (m_action) {
      case uaAdd:
        // AddUser returning false is reported as a duplicate name, and the window stays open for
        // another name.
        if (!m_passwords.AddUser(values)) {
          throw Exception(QStringLiteral("Ya existe un usuario con el nombre \"%1\"; elija otro nombre")
                              .arg(values.name));
        }
        break;
      case uaModify:
        m_passwords.ModifyUser(values);
        break;
      case uaDelete:
        m_passwords.DeleteUser(values.name);
        break;
    }
    // Rights are written after the user is stored, carrying the final values; a delete writes
    // none.
    if (m_dbUsers && m_action != uaDelete) {
      m_rights.user = values;
      m_dbUsers->WriteUserRights(m_rights);
    }
  } catch (const Exception& e) {
    Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
    return false;
  }
  return true;
}
