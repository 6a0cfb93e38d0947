// The mass deletion's boxes: the chained locking as a table of clicks, the person's
// own choices kept through a lock, the teachers question, and the kinds of each
// edition.
#include <gtest/gtest.h>

#include <QStringList>

#include "domain/massdeletion/MassDeletion.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using K = TMassDeletionKind;

// The boxes after clicking each name in turn ("-name" unchecks it).
TMassDeletionBoxes Clicks(const QStringList& clicks) {
  TMassDeletionBoxes boxes{};
  for (QString click : clicks) {
    const bool checked = !click.startsWith(QLatin1Char('-'));
    if (!checked) click.remove(0, 1);
    boxes = MassDeletion::Pulsa(boxes, *MassDeletionKinds::FromName(click), checked);
  }
  return boxes;
}

// The names of the boxes that are checked by the person (chosen) or locked.
QStringList Names(const TMassDeletionBoxes& boxes, bool locked) {
  QStringList names;
  for (const TMassDeletionKindInfo& info : MassDeletionKinds::All()) {
    const TMassDeletionBox& box = boxes[MassDeletionKinds::Index(info.kind)];
    if (locked ? box.locked : box.chosen) names << QString::fromLatin1(info.name);
  }
  return names;
}

QStringList Split(const char* names) {
  return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(MassDeletionLocksTest, CheckingABoxLocksWhatDependsOnItAndUncheckingKeepsThePersonsOwnChoices) {
  const struct {
    const char* clicks;
    const char* chosen;
    const char* locked;
  } cases[] = {
      {"", "", ""},
      // Courses chain through groups, enrolments, report cards and all concepts.
      {"cursos", "cursos",
       "grupos matriculas faltas boletines notas incidencias-cursos incidencias-grupos "
       "incidencias-matriculas conceptos conceptos-matriculas conceptos-cursos conceptos-grupos"},
      {"grupos", "grupos",
       "matriculas faltas notas incidencias-grupos incidencias-matriculas conceptos-matriculas "
       "conceptos-grupos"},
      {"alumnos", "alumnos",
       "matriculas faltas notas incidencias-alumnos incidencias-matriculas conceptos-matriculas"},
      {"matriculas", "matriculas", "faltas notas incidencias-matriculas conceptos-matriculas"},
      {"facturas", "facturas", "incidencias-facturas"},
      {"incidencias", "incidencias",
       "incidencias-alumnos incidencias-profesores incidencias-cursos incidencias-grupos "
       "incidencias-matriculas incidencias-facturas"},
      {"conceptos", "conceptos", "conceptos-matriculas conceptos-cursos conceptos-grupos"},
      {"boletines", "boletines", "notas"},
      {"faltas tarifas liquidaciones notas", "faltas notas tarifas liquidaciones", ""},
      // Unchecking releases every lock; what the person checked before stays checked.
      {"faltas conceptos-cursos cursos -cursos", "faltas conceptos-cursos", ""},
      {"matriculas alumnos -matriculas", "alumnos matriculas",
       "matriculas faltas notas incidencias-alumnos incidencias-matriculas conceptos-matriculas"},
      {"matriculas alumnos -alumnos", "matriculas",
       "faltas notas incidencias-matriculas conceptos-matriculas"},
      // A locked box cannot be clicked: unchecking it changes nothing.
      {"cursos -grupos", "cursos",
       "grupos matriculas faltas boletines notas incidencias-cursos incidencias-grupos "
       "incidencias-matriculas conceptos conceptos-matriculas conceptos-cursos conceptos-grupos"},
      {"incidencias grupos -incidencias", "grupos",
       "matriculas faltas notas incidencias-grupos incidencias-matriculas conceptos-matriculas "
       "conceptos-grupos"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clicks);
    const TMassDeletionBoxes boxes = Clicks(Split(c.clicks));
    EXPECT_EQ(Names(boxes, false), Split(c.chosen));
    EXPECT_EQ(Names(boxes, true), Split(c.locked));
    // The rule depends only on the flags: applying it again changes nothing.
    EXPECT_EQ(MassDeletion::Bloquea(boxes), boxes);
  }
}

TEST(MassDeletionLocksTest, TeachersStayCheckedOnlyWhenThePersonConfirms) {
  for (const TDialogButton answer : {dbYes, dbNo}) {
    ScriptedDialogs::Scope dialogs;
    dialogs->Answer(answer);
    const TMassDeletionBoxes boxes = Clicks({QStringLiteral("profesores")});
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions.front().text, MassDeletion::AskTeachers());
    EXPECT_EQ(dialogs->questions.front().defaultButton, dbNo);
    EXPECT_EQ(Names(boxes, false), answer == dbYes ? Split("profesores") : QStringList());
    EXPECT_EQ(Names(boxes, true), answer == dbYes ? Split("incidencias-profesores") : QStringList());
  }
  // Unchecking asks nothing.
  ScriptedDialogs::Scope dialogs;
  dialogs->Answer(dbYes);
  EXPECT_TRUE(Names(Clicks({QStringLiteral("profesores"), QStringLiteral("-profesores")}), false).isEmpty());
  EXPECT_EQ(dialogs->questions.size(), 1u);
}

TEST(MassDeletionLocksTest, TheLiteEditionOffersNoAbsencesIncidentsReportCardsGradesOrSettlements) {
  EXPECT_EQ(MassDeletionKinds::Offered(false).size(), 22u);
  QStringList lite;
  for (const K kind : MassDeletionKinds::Offered(true))
    lite << QString::fromLatin1(MassDeletionKinds::Info(kind).name);
  EXPECT_EQ(lite, Split("cursos grupos alumnos matriculas profesores tarifas facturas conceptos "
                        "conceptos-matriculas conceptos-cursos conceptos-grupos"));
  // Boxes the lite edition hides may be locked, but it never deletes their kind.
  const TMassDeletionBoxes boxes = Clicks({QStringLiteral("matriculas")});
  EXPECT_EQ(MassDeletion::Seleccion(boxes, true),
            (std::vector<K>{K::Matriculas, K::ConceptosCobroMatriculas}));
  EXPECT_EQ(MassDeletion::Seleccion(boxes, false).size(), 5u);
  // Every name is found again without regard to case; the names and boxes are unique.
  QStringList names, boxNames;
  for (const TMassDeletionKindInfo& info : MassDeletionKinds::All()) {
    EXPECT_EQ(MassDeletionKinds::FromName(QString::fromLatin1(info.name).toUpper()), info.kind);
    names << QString::fromLatin1(info.name);
    boxNames << QString::fromLatin1(info.box);
  }
  EXPECT_EQ(names.removeDuplicates(), 0);
  EXPECT_EQ(boxNames.removeDuplicates(), 0);
  EXPECT_FALSE(MassDeletionKinds::FromName(QStringLiteral("todo")).has_value());
}

}  // namespace
