#pragma once
// A company database with the schema, the default administrator and the given users,
// for the commands that work with users.

#include <QList>
#include <QString>

#include "shell/users/TUserValues.h"

void CreateCompanyWithUsers(const QString& file, const QList<TUserValues>& users);
