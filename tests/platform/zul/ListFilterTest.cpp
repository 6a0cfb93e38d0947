// A form's list narrowed by named filters AND-ed to its own SQL: set, replaced,
// removed; a filter the query cannot take leaves the list as it was; the person's
// order and the record being edited are respected.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/platform/zul/ZulFixture.h"

namespace {

QStringList L(std::initializer_list<const char*> items) {
  QStringList list;
  for (const char* item : items) list << QString::fromUtf8(item);
  return list;
}

class ListFilterTest : public ZulFixture {
protected:
  void SetUp() override {
    ZulFixture::SetUp();
    // Centre 1: Ana, Luis (inactive); centre 2: Marta.
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ActivoT01) "
                       "VALUES (1, 10, 'Ana', TRUE)"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ActivoT01) "
                       "VALUES (1, 11, 'Luis', FALSE)"));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01, ActivoT01) "
                       "VALUES (2, 12, 'Marta', TRUE)"));
  }
  static QStringList Names(TQuerySQL& query) {
    QStringList names;
    TSQLDataSet& list = *query.DataSet();
    for (list.First(); !list.Eof(); list.Next())
      names << list.FieldByName(QStringLiteral("NombreT01")).AsString();
    return names;
  }
};

TEST_F(ListFilterTest, FiltersNarrowTheListAndGoAgain) {
  // The form's own condition with an OR: the filters do not widen it.
  TQuerySQL query(
      &db, QStringLiteral("SELECT * FROM T01Alumnos WHERE ActivoT01 OR CodigoT01=11 ORDER BY NombreT01"), 3,
      nullptr);
  query.Open();
  int changes = 0;
  QObject::connect(&query, &TQuerySQL::filtersChanged, [&] { ++changes; });
  EXPECT_EQ(Names(query), L({"Ana", "Luis", "Marta"}));

  query.SetFilter(QStringLiteral("centro"), QStringLiteral("Centro: (01) Norte"),
                  QStringLiteral("T01Alumnos.IDCentroT01=1"));
  EXPECT_EQ(Names(query), L({"Ana", "Luis"}));
  query.SetFilter(QStringLiteral("activos"), QStringLiteral("Activos"), QStringLiteral("ActivoT01"));
  EXPECT_EQ(Names(query), L({"Ana"}));
  // The same name replaces the filter in its place.
  query.SetFilter(QStringLiteral("CENTRO"), QStringLiteral("Centro: (02) Sur"),
                  QStringLiteral("T01Alumnos.IDCentroT01=2"));
  EXPECT_EQ(Names(query), L({"Marta"}));
  ASSERT_EQ(query.Filters().size(), 2);
  EXPECT_EQ(query.Filters().front().caption, QStringLiteral("Centro: (02) Sur"));

  query.RemoveFilter(QStringLiteral("centro"));
  EXPECT_EQ(Names(query), L({"Ana", "Marta"}));
  EXPECT_FALSE(query.HasFilter(QStringLiteral("centro")));
  query.RemoveFilter(QStringLiteral("no existe"));
  query.ClearFilters();
  EXPECT_EQ(Names(query), L({"Ana", "Luis", "Marta"}));
  EXPECT_EQ(query.BaseSQL(), query.DataSet()->SQL());
  EXPECT_EQ(changes, 5);
}

TEST_F(ListFilterTest, AFilterTheQueryCannotTakeLeavesTheListAsItWas) {
  TQuerySQL query(&db, QStringLiteral("SELECT * FROM T01Alumnos"), 3, nullptr);
  query.Open();
  query.DataSet()->Sort(QStringLiteral("NombreT01"), true);
  query.SetFilter(QStringLiteral("centro"), QStringLiteral("Centro 1"), QStringLiteral("IDCentroT01=1"));
  EXPECT_EQ(Names(query), L({"Luis", "Ana"}));  // the person's order stays
  const QString sql = query.DataSet()->SQL();
  for (const char* condition : {"NoSuchField=1", "IDCentroT01=1) OR (1=1"}) {
    EXPECT_THROW(
        query.SetFilter(QStringLiteral("otro"), QStringLiteral("Otro"), QString::fromUtf8(condition)),
        Exception)
        << condition;
    EXPECT_EQ(query.Filters().size(), 1);
    EXPECT_EQ(query.DataSet()->SQL(), sql);
    EXPECT_EQ(Names(query), L({"Luis", "Ana"}));
  }
  // Not while a record is being changed: what was typed stays.
  query.DataSet()->Edit();
  query.DataSet()->FieldByName(QStringLiteral("NombreT01")).SetValue(QStringLiteral("Lucas"));
  EXPECT_THROW(query.RemoveFilter(QStringLiteral("centro")), EDatabaseError);
  EXPECT_EQ(query.DataSet()->FieldByName(QStringLiteral("NombreT01")).AsString(), QStringLiteral("Lucas"));
  query.DataSet()->Cancel();
  // A filter set before the list opens applies when it does.
  TQuerySQL closed(&db, QStringLiteral("SELECT * FROM T01Alumnos ORDER BY NombreT01"), 3, nullptr);
  closed.SetFilter(QStringLiteral("centro"), QStringLiteral("Centro 2"), QStringLiteral("IDCentroT01=2"));
  closed.Open();
  EXPECT_EQ(Names(closed), L({"Marta"}));
}

}  // namespace
