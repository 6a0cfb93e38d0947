// The window layer registers a window for every process window of the catalogue, under
// the process's name, and none besides them but the mass deletion's.
#include <gtest/gtest.h>

#include <QStringList>

#include "apps/desktop/ProcessWindowFactories.h"
#include "domain/massdeletion/MassDeletion.h"
#include "domain/records/ProcessWindows.h"
#include "domain/registration/ProcessCatalogue.h"

namespace {

TEST(ProcessWindowFactoriesTest, EveryProcessOfTheCatalogueHasItsWindowAndNoWindowLacksAProcess) {
  ProcessWindows::Clear();
  RegisterProcessWindowFactories();
  QStringList expected{QString(MassDeletion::kWindowProcedure).toUpper()};
  for (const TProcessDefinition& process : ProcessCatalogue::All()) {
    EXPECT_TRUE(ProcessWindows::IsRegistered(process.window.procedure))
        << process.window.procedure.toStdString();
    expected << process.window.procedure.toUpper();
  }
  QStringList registered = ProcessWindows::Registered();
  for (QString& name : registered) name = name.toUpper();
  registered.sort();
  expected.sort();
  EXPECT_EQ(registered, expected);
  ProcessWindows::Clear();
}

}  // namespace
