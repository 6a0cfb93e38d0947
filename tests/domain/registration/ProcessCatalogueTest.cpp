// A process is one name: its window's launch row, its registered procedure, its
// headless core and the lite edition's list all use the catalogue's name.
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "domain/dispatch/ProcessCores.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/registration/Launchers.h"
#include "domain/registration/LiteEditionProcesses.h"
#include "domain/registration/ProcessCatalogue.h"

namespace {

TEST(ProcessCatalogueTest, EachProcessIsOneNameForItsWindowItsCoreAndTheLiteEdition) {
  // The cores must be registered before the loop, so that ProcessCores::Find can see the ones the
  // catalogue declares.
  ProcessCatalogue::RegisterCores();
  QSet<QString> names;
  QStringList withCore;
  for (const TProcessDefinition& process : ProcessCatalogue::All()) {
    const QString& name = process.window.procedure;
    SCOPED_TRACE(name.toStdString());
    // Names are compared in upper case, so two processes whose names differ only in case count as
    // the same name.
    EXPECT_FALSE(names.contains(name.toUpper())) << "twice";
    names.insert(name.toUpper());
    EXPECT_FALSE(process.window.caption.isEmpty());
    // Only a name that has not been seen before grows the set, so names.size() - 1 is this
    // process's position, and the launch spec for that name must sit at the same position in
    // Specs().
    EXPECT_EQ(Launchers::Find(name), &Launchers::Specs()[names.size() - 1]);
    // A process without a core has no headless body, so the core checks below apply only to
    // processes that have one.
    if (!process.core) continue;
    withCore << name;
    EXPECT_EQ(process.core->name, name);
    const TProcessCore* core = ProcessCores::Find(name);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->description, process.core->description);
  }
  // lumatool runs these windows' work without them.
  EXPECT_EQ(withCore,
            (QStringList{QStringLiteral("FormularioGeneraNorma19"), QStringLiteral("DEVOLUCIONES_NORMA19"),
                         QStringLiteral("GUARDA_ARCHIVO_NORMA19"), QStringLiteral("ANULAR_NORMA19"),
                         QStringLiteral("FALTAS_NUEVA_FALTA"), QStringLiteral("FALTAS_BORRA_FALTA"),
                         QStringLiteral("DUPLICAR_GRUPO"), QStringLiteral("DUPLICAR_CURSO"),
                         QStringLiteral("GENERAR_LIQUIDACIONES")}));
  for (const QLatin1StringView window : RulesEdition::kFullOnlyProcessWindows)
    EXPECT_TRUE(names.contains(QString(window).toUpper())) << window.data();
  // Empties the core registry so that later tests start clean.
  ProcessCores::Clear();
}

TEST(ProcessCatalogueTest, TheLiteEditionsNamesCompareWithoutRegardToCase) {
  for (const QLatin1StringView name : RulesEdition::kFullOnlyProcedures) {
    // The lower-cased name and the name as listed must both be found, which shows FullOnly ignores
    // case.
    EXPECT_TRUE(RulesEdition::FullOnly(QString(name).toLower())) << name.data();
    EXPECT_TRUE(RulesEdition::FullOnly(name)) << name.data();
  }
  EXPECT_FALSE(RulesEdition::FullOnly(QStringLiteral("DUPLICAR_CURSO")));
  // A listed name with a suffix added is not matched, so FullOnly matches whole names rather than
  // prefixes.
  EXPECT_FALSE(RulesEdition::FullOnly(QStringLiteral("GENERAR_LIQUIDACIONES_X")));
  // An empty name is never full-only.
  EXPECT_FALSE(RulesEdition::FullOnly(QString()));
}

}  // namespace
