/*
 * Creates a new database file with the schema and the default user, adds each given user, and
 * fails the test without stopping for every user AddUser refuses.
 */
#include "tests/apps/lumatool/CompanyWithUsers.h"

#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "shell/users/PasswordHash.h"
#include "shell/users/TZULPasswordsDataBase.h"

void CreateCompanyWithUsers(const QString& file, const QList<TUserValues>& users) {
  PasswordHash::SetIterations(50);
  TDataBaseZUL db;
  db.Create(file);
  CreateSchema(db);
  TZULPasswordsDataBase passwords;
  passwords.SetDataBase(&db);
  passwords.CreateDefaultUser();
  for (const TUserValues& user : users) EXPECT_TRUE(passwords.AddUser(user)) << user.name.toStdString();
}
