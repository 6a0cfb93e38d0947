// Application users in the registry store.
#include "platform/core/Exceptions.h"
#include "platform/os/TRegistryStore.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/users/TZULPasswordsZULApp.h"
#include "tests/shell/users/UsersTestSupport.h"
#include "tests/support/QtPrinters.h"

namespace {

// Members are built in declaration order: dir comes before store, which opens a file inside it,
// and key comes before users, which takes both store and key. Reordering them would hand
// uninitialised objects to the constructors.
class AppUsersTest : public ::testing::Test {
protected:
  AppUsersTest() : store(dir.File(QStringLiteral("registry.json"))), users(store, key) {}

  FastHashes fast;
  TempDir dir;
  TRegistryStore store;
  const QString key = TRegistryStore::AppKey(QStringLiteral("ZUL-Lumaresca 2014 PRO"));
  TZULPasswordsZULApp users;
  ScriptedDialogs::Scope dialogs;
};

TEST_F(AppUsersTest, UsersAreSubkeysWithTheHashedPassword) {
  EXPECT_EQ(users.UsersKey(), key + QStringLiteral("\\USERS"));
  EXPECT_EQ(users.KindName(), QStringLiteral("Aplicación"));
  EXPECT_FALSE(users.NeedUserName());
  // Turning the option on stores NEEDUSERNAME as 1 and creates a default "admin" user with
  // properties 0, announced by exactly one notice.
  users.SetNeedUserName(true);
  EXPECT_TRUE(users.NeedUserName());
  EXPECT_EQ(store.ReadInteger(users.UsersKey(), QStringLiteral("NEEDUSERNAME")), 1);
  ASSERT_EQ(dialogs->notices.size(), 1);  // the default user, with properties 0
  EXPECT_EQ(store.ReadInteger(users.UsersKey() + QStringLiteral("\\admin"), QStringLiteral("PROPS")), 0);

  // A second name that differs only in case is refused, and the subkey keeps the case given first.
  ASSERT_TRUE(users.AddUser({QStringLiteral("Jefe"), QStringLiteral("K1"), QString(), 5}));
  EXPECT_FALSE(users.AddUser({QStringLiteral("JEFE"), QStringLiteral("K2"), QString(), 0}));
  const QString userKey = users.UsersKey() + QStringLiteral("\\Jefe");
  const QString pwd = store.ReadString(userKey, QStringLiteral("PWD"));
  // The stored PWD is a hash, never the plain "K1".
  EXPECT_TRUE(PasswordHash::IsHash(pwd)) << pwd.toStdString();
  EXPECT_EQ(store.ReadInteger(userKey, QStringLiteral("PROPS")), 5);
  EXPECT_EQ(users.UserNames(), (QStringList{QStringLiteral("admin"), QStringLiteral("Jefe")}));

  // The name is matched without case but the password exactly, so "k1" fails.
  EXPECT_TRUE(users.Login(QStringLiteral("jefe"), QStringLiteral("K1")));
  EXPECT_EQ(users.CurrentUser().fullName,
            QStringLiteral("jefe"));  // an application user's full name is its name
  EXPECT_EQ(users.CurrentUser().properties, 5);
  EXPECT_FALSE(users.Login(QStringLiteral("jefe"), QStringLiteral("k1")));
  EXPECT_FALSE(
      users.Login(QStringLiteral("nadie"), QStringLiteral("K1")));  // unknown: no more than a failure
  // A failed login leaves no current user's rights behind: properties fall back to 0.
  EXPECT_EQ(users.CurrentUser().properties, 0);

  try {
    users.ReadUser(QStringLiteral("nadie"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("No existe el usuario \"nadie\""));
  }
  // Modifying an unknown user raises, unlike a failed login, which only returns false.
  EXPECT_THROW(users.ModifyUser({QStringLiteral("nadie"), QString(), QString(), 0}), Exception);
  EXPECT_TRUE(users.DeleteUser(QStringLiteral("Jefe")));
  EXPECT_FALSE(store.KeyExists(userKey));
}

// A plain PWD written straight into the store is compared exactly. A wrong attempt leaves it
// plain, and the first right login replaces it with a hash and keeps PROPS; the hash then still
// accepts the same password.
TEST_F(AppUsersTest, PlainPasswordInTheRegistryIsHashedAtItsFirstLogin) {
  const QString userKey = users.UsersKey() + QStringLiteral("\\viejo");
  store.WriteString(userKey, QStringLiteral("PWD"), QStringLiteral("Abc"));
  store.WriteInteger(userKey, QStringLiteral("PROPS"), 2);
  EXPECT_FALSE(users.Login(QStringLiteral("viejo"), QStringLiteral("abc")));
  EXPECT_EQ(store.ReadString(userKey, QStringLiteral("PWD")), QStringLiteral("Abc"));
  EXPECT_TRUE(users.Login(QStringLiteral("viejo"), QStringLiteral("Abc")));
  EXPECT_TRUE(PasswordHash::IsHash(store.ReadString(userKey, QStringLiteral("PWD"))));
  EXPECT_EQ(store.ReadInteger(userKey, QStringLiteral("PROPS")), 2);
  EXPECT_TRUE(users.Login(QStringLiteral("viejo"), QStringLiteral("Abc")));
}

}  // namespace
