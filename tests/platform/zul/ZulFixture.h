/*
 * Gives each test a new database file, test.mdb, in a temporary directory, created through
 * TDataBaseZUL and holding one table, T01Alumnos, with a key and integer, text, memo, boolean,
 * date and money columns.
 */
#pragma once
// A small database with the storage conventions of the company schema.

#include <gtest/gtest.h>

#include "platform/zul/TDataBaseZUL.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTable.h"

class ZulFixture : public ::testing::Test {
protected:
  void SetUp() override {
    path = dir.File(QStringLiteral("test.mdb"));
    db.Create(path);
    TestTable("T01Alumnos")
        .Key("IDAlumnoT01")
        .Integer("IDCentroT01")
        .Integer("CodigoT01")
        .Default("0")
        .Text("NombreT01", 50)
        .Memo("ComentariosT01")
        .Boolean("ActivoT01")
        .DateTime("FechaNacT01")
        .Money("SaldoT01")
        .Default("0")
        .Create(db);
  }
  TempDir dir;
  QString path;
  TDataBaseZUL db;
};
