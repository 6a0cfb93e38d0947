// Users and rights: the login dialog, the users window and the user data window.
#include <QLineEdit>
#include <QTreeWidget>

#include "shell/users/PasswordHash.h"
#include "shell/users/TZULPasswordsDataBase.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/users/TccFRMPassword.h"
#include "ui/users/TccFRMPasswords.h"
#include "ui/users/TccFRMUserValues.h"

namespace {

// The sample company's users, made once on the scratch database.
TZULPasswordsDataBase& SampleUsers() {
  // Both statics make the setup run once, so every users shot works on the same three users.
  static TZULPasswordsDataBase users;
  static bool made = false;
  if (!made) {
    // The flag is set first, so an exception thrown during the setup is not retried on a later
    // call.
    made = true;
    // This is set before any AddUser, so every sample password is hashed with this count.
    PasswordHash::SetIterations(1000);  // sample data only
    users.SetDataBase(&ShotsDataBase());
    users.SetObjectName(QStringLiteral("Academia Lumaresca"));
    users.SetNeedUserName(true);
    users.AddUser(
        {QStringLiteral("marta"), QStringLiteral("m1"), QStringLiteral("Marta Ruiz Pardo"), upWrite});
    users.AddUser(
        {QStringLiteral("secretaria"), QStringLiteral("s1"), QStringLiteral("Secretaría"), upWrite});
    users.AddUser({QStringLiteral("luis"), QStringLiteral("l1"), QStringLiteral("Luis Gil (consultas)"), 0});
    // The user's rights are read back, four table rights are turned off, and the result is written
    // back as a whole.
    TDBUserValues rights = users.ReadUserRights(QStringLiteral("marta"));
    rights.Entry(QStringLiteral("T15FacturasCab")).SetRight(3, false);
    rights.Entry(QStringLiteral("T16FacturasCue")).SetRight(3, false);
    rights.Entry(QStringLiteral("T27LiquidacionesCab")).SetRight(0, false);
    rights.Entry(QStringLiteral("T28LiquidacionesCue")).SetRight(0, false);
    users.WriteUserRights(rights);
  }
  return users;
}

QWidget* Login(std::unique_ptr<QWidget>& keep) {
  auto window = std::make_unique<TccFRMPassword>(SampleUsers());
  window->UserEdit()->setText(QStringLiteral("marta"));
  window->PasswordEdit()->setText(QStringLiteral("m1"));
  keep = std::move(window);
  return keep.get();
}

QWidget* Users(std::unique_ptr<QWidget>& keep) {
  auto window = std::make_unique<TccFRMPasswords>(SampleUsers());
  // Selects the second top-level entry of the list. Which user that is depends on the order in
  // which the window lists them.
  window->UsersList()->setCurrentItem(window->UsersList()->topLevelItem(1));
  keep = std::move(window);
  return keep.get();
}

QWidget* UserData(std::unique_ptr<QWidget>& keep) {
  TZULPasswordsDataBase& users = SampleUsers();
  // uaModify opens the user data window on the existing user "marta".
  keep = std::make_unique<TccFRMUserValues>(uaModify, users.ReadUser(QStringLiteral("marta")), users);
  return keep.get();
}

const ShotRegistration kUsersShots{
    {"TccFRMPassword.png", Login},
    {"TccFRMPasswords.png", Users},
    {"TccFRMUserValues.png", UserData},
};

}  // namespace
