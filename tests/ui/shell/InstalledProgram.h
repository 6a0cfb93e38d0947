#pragma once
// A program folder of an edition as the installation leaves it: the build's master
// database and application file of the edition, the folder taken as the executable's, and no settings of a
// person in the registry store yet.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/os/ExecutableFolder.h"
#include "platform/os/TRegistryStore.h"
#include "shell/config/TEdition.h"
#include "tests/support/TempDir.h"

inline void InstallProgram(const TempDir& dir, const TEdition& edition = TEdition::Full()) {
  TRegistryStore::User().DeleteKey(TRegistryStore::AppKey(edition.title));
  ExecutableFolder::Override(dir.Path());
  QDir().mkpath(dir.File(QStringLiteral("MastersMDB")));
  const QString master =
      QStringLiteral("MastersMDB/%1%2.MMDB").arg(edition.mastersMask).arg(edition.dataBaseVersion);
  ASSERT_TRUE(QFile::copy(BinDir() + u'/' + master, dir.File(master)));
  const QString appFile = edition.appFileBaseName + QStringLiteral(".ZUL");
  ASSERT_TRUE(QFile::copy(BinDir() + u'/' + appFile, dir.File(appFile)));
}
