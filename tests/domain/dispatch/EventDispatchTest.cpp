// The event procedures route by data-object identifier to the rows of the dispatch
// tables; identifiers without a row do nothing.

#include <QStringList>

#include "domain/dispatch/EventRules.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/RulesFixture.h"

namespace {

// Pairs each data set event with the procedure name that Run dispatches it under.
struct DataSetCase {
  TDataSetEvent event;
  const char* procedure;
};

// Lists every data set event procedure. The tests loop over all of them, so each procedure must
// reach only its own event's rule.
const DataSetCase kDataSetEvents[] = {
    {TDataSetEvent::BeforeOpen, "ProcedureZULDataEvent_BEFOREOPEN"},
    {TDataSetEvent::BeforeEdit, "ProcedureZULDataEvent_BEFOREEDIT"},
    {TDataSetEvent::BeforePost, "ProcedureZULDataEvent_BEFOREPOST"},
    {TDataSetEvent::BeforeDelete, "ProcedureZULDataEvent_BEFOREDELETE"},
    {TDataSetEvent::BeforeInsert, "ProcedureZULDataEvent_BEFOREINSERT"},
    {TDataSetEvent::AfterOpen, "ProcedureZULDataEvent_AFTEROPEN"},
    {TDataSetEvent::AfterEdit, "ProcedureZULDataEvent_AFTEREDIT"},
    {TDataSetEvent::AfterPost, "ProcedureZULDataEvent_AFTERPOST"},
    {TDataSetEvent::AfterDelete, "ProcedureZULDataEvent_AFTERDELETE"},
    {TDataSetEvent::AfterInsert, "ProcedureZULDataEvent_AFTERINSERT"},
    {TDataSetEvent::StateChange, "ProcedureZULDataEvent_STATECHANGE"},
};

const QString kDataChange = QStringLiteral("ProcedureZULDataChangeEvent_DATACHANGE");
const QString kFormCreate = QStringLiteral("ProcedureZULFormEvent_CREATE");
const QString kFormDestroy = QStringLiteral("ProcedureZULFormEvent_DESTROY");

// Wraps an object pointer as the variant argument that the procedures take for their data set,
// source or form.
QVariant Obj(QObject* object) { return QVariant::fromValue<QObject*>(object); }

class EventDispatchTest : public RulesFixture {
protected:
  // The report cards data set that every probe expects. It is opened once per test and passed as
  // the object argument of the data set procedures.
  EventDispatchTest() {
    cards = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T24BoletinesNotas"));
    cards->Open();
  }

  // Probes on every table for the identifiers 3 and 296 record "procedure:id"; the
  // program's own rules on them (which expect their form's fields) are taken off.
  void RegisterProbes() {
    for (const DataSetCase& c : kDataSetEvents) {
      const QString tag = QString::fromUtf8(c.procedure);
      for (int id : {3, 296}) EventRules::Unregister(c.event, id);
      // Each probe also checks that it gets the very data set passed to Run, so dispatch hands the
      // argument object through unchanged.
      EventRules::Register(c.event, {3, 296}, [this, tag](TSQLDataSet& dataSet, int id) {
        EXPECT_EQ(&dataSet, cards.get());
        log << tag + QStringLiteral(":%1").arg(id);
      });
    }
    EventRules::RegisterDataChange({3, 296}, [this](TDataSource& source, TField* field, int id) {
      EXPECT_EQ(source.DataSet(), cards.get());
      log << kDataChange +
                 QStringLiteral(":%1:%2").arg(id).arg(field ? field->FieldName() : QStringLiteral("-"));
    });
    for (TFormEvent event : {TFormEvent::Create, TFormEvent::Destroy}) {
      const QString tag = event == TFormEvent::Create ? kFormCreate : kFormDestroy;
      for (int formId : {3, 296}) {
        EventRules::Register(event, formId, [this, tag](TZULForm&, int value, int id) {
          log << tag + QStringLiteral(":%1:%2").arg(id).arg(value);
        });
      }
    }
  }

  std::unique_ptr<TSQLDataSet> cards;
  // Every probe appends here. The tests clear it before each call they check.
  QStringList log;
};

TEST_F(EventDispatchTest, EachEventProcedureCallsOnlyItsOwnRowForTheIdentifier) {
  RegisterProbes();
  TDataSource source(cards.get());
  TZULForm form(1, 296, QStringLiteral("FRMBoletines"));
  // 3 and 296 have probes. 291, 0 and 4242 have none and must leave the log empty for every
  // procedure.
  for (int id : {3, 296, 291, 0, 4242}) {
    SCOPED_TRACE(id);
    const bool hasRow = id == 3 || id == 296;
    for (const DataSetCase& c : kDataSetEvents) {
      log.clear();
      // Data set procedures take two leading zeros, the identifier and the data set. Data change
      // adds the changed field, here null and logged as '-'. Form procedures take the form, an
      // integer and the identifier, which the probes log as id:value.
      Run(QString::fromUtf8(c.procedure), {0, 0, id, Obj(cards.get())});
      EXPECT_EQ(log, hasRow ? QStringList{QString::fromUtf8(c.procedure) + QStringLiteral(":%1").arg(id)}
                            : QStringList{});
    }
    log.clear();
    Run(kDataChange, {0, 0, id, Obj(&source), Var::Null()});
    EXPECT_EQ(log, hasRow ? QStringList{kDataChange + QStringLiteral(":%1:-").arg(id)} : QStringList{});
    for (const QString& procedure : {kFormCreate, kFormDestroy}) {
      log.clear();
      Run(procedure, {Obj(&form), 5, id});
      EXPECT_EQ(log, hasRow ? QStringList{procedure + QStringLiteral(":%1:5").arg(id)} : QStringList{});
    }
  }
}

TEST_F(EventDispatchTest, MissingObjectsDoNothing) {
  RegisterProbes();
  // Null objects and an empty argument list reach no probe and raise nothing.
  for (const DataSetCase& c : kDataSetEvents) Run(QString::fromUtf8(c.procedure), {0, 0, 296, Var::Null()});
  Run(kDataChange, {0, 0, 296, Var::Null(), Var::Null()});
  Run(kFormCreate, {Var::Null(), 1, 296});
  Run(QString::fromUtf8(kDataSetEvents[0].procedure));  // no arguments at all
  EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char(' ')).toStdString();
}

TEST_F(EventDispatchTest, DataChangeHandsTheChangedFieldOrNothing) {
  RegisterProbes();
  TDataSource source(cards.get());
  TField& field = cards->FieldByName(QStringLiteral("BloqueadoT24"));
  // The field can come as a TField pointer or as a name that reaches the rule as that field.
  // Without the argument the rule gets null.
  Run(kDataChange, {0, 0, 296, Obj(&source), QVariant::fromValue<TField*>(&field)});
  Run(kDataChange, {0, 0, 296, Obj(&source), QStringLiteral("DescrBoletinNotasT24")});
  Run(kDataChange, {0, 0, 296, Obj(&source)});
  EXPECT_EQ(log, (QStringList{kDataChange + QStringLiteral(":296:BloqueadoT24"),
                              kDataChange + QStringLiteral(":296:DescrBoletinNotasT24"),
                              kDataChange + QStringLiteral(":296:-")}));
}

TEST_F(EventDispatchTest, FormCreationRunsTheGridSetUpOnlyWhenBothIntegersArePositive) {
  RegisterProbes();
  // The grid set-up is a single hook for every identifier, not a row per identifier.
  EventRules::SetGridSetup(
      [this](TZULForm&, int value, int id) { log << QStringLiteral("grid:%1:%2").arg(id).arg(value); });
  TZULForm form(1, 3, QStringLiteral("FRMAlumnos"));
  struct Case {
    int value;
    int id;
    QStringList expected;
  };
  // Worked through: (1, 3) runs the grid set-up before the row, (0, 3) and (-1, 3) skip it, (2,
  // 208) runs it even though 208 has no row, and (2, 0) runs nothing.
  const Case cases[] = {
      {1, 3, {QStringLiteral("grid:3:1"), kFormCreate + QStringLiteral(":3:1")}},
      {0, 3, {kFormCreate + QStringLiteral(":3:0")}},
      {-1, 3, {kFormCreate + QStringLiteral(":3:-1")}},
      {2, 208, {QStringLiteral("grid:208:2")}},
      {2, 0, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    Run(kFormCreate, {Obj(&form), c.value, c.id});
    EXPECT_EQ(log, c.expected) << c.value << " " << c.id;
  }
  log.clear();
  Run(kFormDestroy, {Obj(&form), 1, 208});  // destruction has no grid set-up
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(EventDispatchTest, BeforeInsertRunsTheNewRecordCheckForEveryIdentifierFirst) {
  RegisterProbes();
  // The check runs before any row and also for 291, which has no row. AFTERINSERT does not run it.
  EventRules::SetNewRecordCheck([this](TSQLDataSet* dataSet, int id) {
    EXPECT_EQ(dataSet, cards.get());
    log << QStringLiteral("check:%1").arg(id);
  });
  const QString beforeInsert = QStringLiteral("ProcedureZULDataEvent_BEFOREINSERT");
  Run(beforeInsert, {0, 0, 296, Obj(cards.get())});
  Run(beforeInsert, {0, 0, 291, Obj(cards.get())});
  Run(QStringLiteral("ProcedureZULDataEvent_AFTERINSERT"), {0, 0, 291, Obj(cards.get())});
  EXPECT_EQ(log, (QStringList{QStringLiteral("check:296"), beforeInsert + QStringLiteral(":296"),
                              QStringLiteral("check:291")}));

  // A check that raises stops the row and the insert.
  log.clear();
  // The raising check leaves the log empty because the probe row for 296 never ran.
  EventRules::SetNewRecordCheck([](TSQLDataSet*, int) { throw Exception(QStringLiteral("sin centro")); });
  EXPECT_THROW(Run(beforeInsert, {0, 0, 296, Obj(cards.get())}), Exception);
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(EventDispatchTest, RealDataSetEventsReachTheRowsAndAfterPostKnowsANewRecord) {
  // OpenQuery ties the data set to identifier 296, so a real Append, Edit and Post reach the rules
  // without Run.
  auto query = OpenQuery(QStringLiteral("SELECT * FROM T24BoletinesNotas"), 296);
  TSQLDataSet& card = *query->DataSet();
  QStringList seen;
  std::vector<TDataSetState> statesAtAfterPost;
  EventRules::Register(TDataSetEvent::BeforePost, 296, [&](TSQLDataSet& dataSet, int) {
    EXPECT_EQ(&dataSet, &card);
    seen << QStringLiteral("BEFOREPOST");
  });
  EventRules::Register(TDataSetEvent::AfterPost, 296, [&](TSQLDataSet& dataSet, int) {
    statesAtAfterPost.push_back(dataSet.PostStartState());
  });
  EventRules::RegisterDataChange(296, [&](TDataSource& source, TField* field, int) {
    EXPECT_EQ(&source, query->DataSource());
    if (field != nullptr) seen << field->FieldName();
  });

  card.Append();
  card.FieldByName(QStringLiteral("DescrBoletinNotasT24")).SetValue(QStringLiteral("1ª evaluación"));
  card.Post();
  card.Edit();
  card.FieldByName(QStringLiteral("BloqueadoT24")).SetValue(true);
  card.Post();

  // Each SetValue fires the data change rule before the post's BEFOREPOST. PostStartState in
  // AFTERPOST tells the appended record from the edited one.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("DescrBoletinNotasT24"), QStringLiteral("BEFOREPOST"),
                               QStringLiteral("BloqueadoT24"), QStringLiteral("BEFOREPOST")}));
  EXPECT_EQ(statesAtAfterPost, (std::vector<TDataSetState>{TDataSetState::dsInsert, TDataSetState::dsEdit}));

  // Any identifier keeps the state, with or without a row.
  auto other = OpenQuery(QStringLiteral("SELECT * FROM T23FormatosBoletinesNotas"), 291);
  other->DataSet()->Append();
  other->DataSet()->Post();
  EXPECT_EQ(other->DataSet()->PostStartState(), TDataSetState::dsInsert);
}

// A rule of the report card posts one of its grades in the middle of the card's post:
// each AFTERPOST still sees whether its own record was new.
TEST_F(EventDispatchTest, ADetailPostedInsideAPostLeavesTheOuterAnswerAlone) {
  Insert(QStringLiteral("T24BoletinesNotas"), QStringLiteral("IDBoletinNotasT24"),
         {QStringLiteral("DescrBoletinNotasT24")}, {QStringLiteral("Junio")});
  // The grade's enrolment is active, so that the grade rules let it change.
  const int enrolment = Insert(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02"),
                               {QStringLiteral("ActivaT02")}, {true});
  Insert(QStringLiteral("T25NotasBoletin"), QStringLiteral("IDNotasBoletinT25"),
         {QStringLiteral("ValorConc1T25"), QStringLiteral("IDMatriculaT25")},
         {QStringLiteral("B"), enrolment});
  auto cardQuery = OpenQuery(QStringLiteral("SELECT * FROM T24BoletinesNotas"), 296);
  auto gradeQuery = OpenQuery(QStringLiteral("SELECT * FROM T25NotasBoletin"), 300);
  TSQLDataSet& card = *cardQuery->DataSet();
  TSQLDataSet& grade = *gradeQuery->DataSet();

  // Appends a new grade or edits the first one, then posts it, all from inside the card's own
  // post.
  bool gradeIsNew = false;
  const auto postGrade = [&] {
    if (gradeIsNew) {
      grade.Append();
    } else {
      grade.First();
      grade.Edit();
    }
    grade.FieldByName(QStringLiteral("ValorConc1T25")).SetValue(QStringLiteral("A"));
    grade.Post();
  };
  QStringList seen;
  const auto name = [](TDataSetState state) {
    return state == TDataSetState::dsInsert ? QStringLiteral("nuevo") : QStringLiteral("modificado");
  };
  // Both the card's BEFOREPOST and AFTERPOST post the grade, so every card post nests two grade
  // posts.
  EventRules::Register(TDataSetEvent::BeforePost, 296, [&](TSQLDataSet&, int) { postGrade(); });
  EventRules::Register(TDataSetEvent::AfterPost, 296, [&](TSQLDataSet& dataSet, int) {
    postGrade();
    seen << QStringLiteral("boletín ") + name(dataSet.PostStartState());
  });
  EventRules::Register(TDataSetEvent::AfterPost, 300, [&](TSQLDataSet& dataSet, int) {
    seen << QStringLiteral("nota ") + name(dataSet.PostStartState());
  });

  struct Case {
    bool cardIsNew;
    bool gradeIsNew;
    const char* expected;
  };
  // In case one the card is appended while the existing grade is edited twice, logging 'nota
  // modificado' twice. 'boletín nuevo' comes after the inner post returns, so the grade's post did
  // not overwrite the card's start state. Case two edits the card appended in case one and appends
  // two grades.
  const Case cases[] = {
      {true, false, "nota modificado|nota modificado|boletín nuevo"},
      {false, true, "nota nuevo|nota nuevo|boletín modificado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cardIsNew);
    seen.clear();
    gradeIsNew = c.gradeIsNew;
    if (c.cardIsNew) {
      card.Append();
    } else {
      card.First();
      card.Edit();
    }
    card.Post();
    EXPECT_EQ(seen.join(QLatin1Char('|')), QString::fromUtf8(c.expected));
  }
}

TEST_F(EventDispatchTest, ARuleThatRaisesCancelsTheOperation) {
  Insert(QStringLiteral("T24BoletinesNotas"), QStringLiteral("IDBoletinNotasT24"),
         {QStringLiteral("DescrBoletinNotasT24")}, {QStringLiteral("Junio")});
  auto query = OpenQuery(QStringLiteral("SELECT * FROM T24BoletinesNotas"), 296);
  EventRules::Register(TDataSetEvent::BeforeEdit, 296, [](TSQLDataSet&, int) {
    throw Exception(QStringLiteral("El boletín está bloqueado"));
  });
  try {
    query->DataSet()->Edit();
    ADD_FAILURE() << "edit was not rejected";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("El boletín está bloqueado"));
  }
  // The raise in BEFOREEDIT leaves the data set in browse, as if Edit had never begun.
  EXPECT_EQ(query->DataSet()->State(), TDataSetState::dsBrowse);
}

TEST_F(EventDispatchTest, ARuleMayReplaceItsOwnRowWhileItRuns) {
  int calls = 0;
  const QString name = QStringLiteral("probe");
  // The rule registers a new rule under its own name while it runs. The run in progress finishes
  // with calls at 1, and the next run calls the replacement, adding 10 to reach 11.
  EventRules::Register(TDataSetEvent::AfterEdit, 3, name, [&](TSQLDataSet&, int) {
    ++calls;
    EventRules::Register(TDataSetEvent::AfterEdit, 3, name, [&](TSQLDataSet&, int) { calls += 10; });
  });
  const QString afterEdit = QStringLiteral("ProcedureZULDataEvent_AFTEREDIT");
  Run(afterEdit, {0, 0, 3, Obj(cards.get())});
  Run(afterEdit, {0, 0, 3, Obj(cards.get())});
  EXPECT_EQ(calls, 11);
  // Unregistering by identifier alone removes the replacement, so the third run leaves calls at
  // 11.
  EventRules::Unregister(TDataSetEvent::AfterEdit, 3);
  Run(afterEdit, {0, 0, 3, Obj(cards.get())});
  EXPECT_EQ(calls, 11);
}

TEST_F(EventDispatchTest, TheRulesOfOneIdentifierRunInOrderAndOneThatRaisesStopsTheRest) {
  auto query = OpenQuery(QStringLiteral("SELECT * FROM T24BoletinesNotas"), 296);
  TSQLDataSet& card = *query->DataSet();
  QStringList seen;
  bool firstRaises = false;
  EventRules::Register(TDataSetEvent::BeforePost, 296, [&](TSQLDataSet&, int) {
    seen << QStringLiteral("primera");
    if (firstRaises) throw Exception(QStringLiteral("El boletín no tiene curso"));
  });
  EventRules::Register(TDataSetEvent::BeforePost, 296,
                       [&](TSQLDataSet&, int) { seen << QStringLiteral("segunda"); });
  const auto stored = [&] {
    return Scalar(QStringLiteral("SELECT Count(*) FROM T24BoletinesNotas")).toInt();
  };

  // An empty card posts with both rules run and one row stored.
  card.Append();
  card.Post();
  EXPECT_EQ(seen, (QStringList{QStringLiteral("primera"), QStringLiteral("segunda")}));
  EXPECT_EQ(stored(), 1);

  seen.clear();
  firstRaises = true;
  card.Append();
  // The first rule's raise skips the second rule, keeps the record in insert and stores no new
  // row.
  EXPECT_THROW(card.Post(), Exception);
  EXPECT_EQ(seen, QStringList{QStringLiteral("primera")});
  EXPECT_EQ(card.State(), TDataSetState::dsInsert);
  EXPECT_EQ(stored(), 1);
}

TEST_F(EventDispatchTest, DataChangeAndFormRulesAlsoRunInOrder) {
  TDataSource source(cards.get());
  TZULForm form(1, 296, QStringLiteral("FRMBoletines"));
  for (const char* tag : {"a", "b"}) {
    const QString text = QString::fromLatin1(tag);
    // Without RegisterProbes, 296 has only these two rules per procedure, run in the order
    // registered: a before b.
    EventRules::RegisterDataChange(296,
                                   [this, text](TDataSource&, TField*, int) { log << kDataChange + text; });
    EventRules::Register(TFormEvent::Destroy, 296,
                         [this, text](TZULForm&, int, int) { log << kFormDestroy + text; });
  }
  Run(kDataChange, {0, 0, 296, Obj(&source)});
  Run(kFormDestroy, {Obj(&form), 0, 296});
  EXPECT_EQ(log, (QStringList{kDataChange + QStringLiteral("a"), kDataChange + QStringLiteral("b"),
                              kFormDestroy + QStringLiteral("a"), kFormDestroy + QStringLiteral("b")}));
}

TEST_F(EventDispatchTest, ANameRegisteredAgainKeepsItsPlaceAndUnregistersAlone) {
  const auto probe = [this](const QString& tag) { return [this, tag](TSQLDataSet&, int) { log << tag; }; };
  // Registering 'uno' again replaces its rule in the first place instead of adding a fourth.
  // Unregister with the name then removes only 'uno'.
  EventRules::Register(TDataSetEvent::AfterOpen, 3, QStringLiteral("uno"), probe(QStringLiteral("uno")));
  EventRules::Register(TDataSetEvent::AfterOpen, 3, probe(QStringLiteral("sin nombre")));
  EventRules::Register(TDataSetEvent::AfterOpen, 3, QStringLiteral("dos"), probe(QStringLiteral("dos")));
  EventRules::Register(TDataSetEvent::AfterOpen, 3, QStringLiteral("uno"),
                       probe(QStringLiteral("uno otra vez")));
  const QString afterOpen = QStringLiteral("ProcedureZULDataEvent_AFTEROPEN");
  Run(afterOpen, {0, 0, 3, Obj(cards.get())});
  EXPECT_EQ(log, (QStringList{QStringLiteral("uno otra vez"), QStringLiteral("sin nombre"),
                              QStringLiteral("dos")}));

  log.clear();
  EventRules::Unregister(TDataSetEvent::AfterOpen, 3, QStringLiteral("uno"));
  Run(afterOpen, {0, 0, 3, Obj(cards.get())});
  EXPECT_EQ(log, (QStringList{QStringLiteral("sin nombre"), QStringLiteral("dos")}));
}

}  // namespace
