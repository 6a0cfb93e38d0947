// What every connection refuses, with or without the rights of a person: double-quoted
// texts taken for values, the engine's unsafe functions, direct writes to the
// schema, and a second statement hidden behind the first; and everything but reading
// while it is held read-only, and the engine's verdict on a query that must only read.
#include <sqlite3.h>

#include <QFile>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/zul/TConnectionSafety.h"
#include "platform/zul/TEngineRights.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/platform/zul/ZulFixture.h"
#include "tests/support/NativeHandle.h"

namespace {

class ConnectionSafetyTest : public ZulFixture {
protected:
  void SetUp() override {
    ZulFixture::SetUp();
    TestTable("T20Centros").Key("IDCentroT20").Text("NombreT20", 50).Create(db);
    db.ExecuteNativeSQL(
        QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, NombreT01) VALUES (7, 'Ana'), (7, 'Eva');"
                       "INSERT INTO T20Centros VALUES (7, 'Centro')"));
  }
  // The error of native SQL, or "" when it ran.
  QString NativeError(const QString& sql) {
    try {
      db.ExecuteNativeSQL(sql);
      return QString();
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
  }
  // The error of one statement prepared as it stands (no translation), or "".
  QString PreparedError(const QString& sql) {
    try {
      TPreparedStatement(db, SqliteStatement{sql, {}}).Run();
      return QString();
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
  }
  QString Rows() {
    auto q = db.GetTSQLDataSet(QStringLiteral(
        "SELECT NombreT01 & '/' & CodigoT01 & '/' & IDCentroT01 AS r FROM T01Alumnos ORDER BY IDAlumnoT01"));
    q->Open();
    QStringList rows;
    for (; !q->Eof(); q->Next()) rows << q->Fields(0).AsString();
    return rows.join(QLatin1Char(' '));
  }
  bool HasTable(const char* name) {
    return sqlite3_table_column_metadata(NativeHandle(db), "main", name, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr) == SQLITE_OK;
  }
};

TEST_F(ConnectionSafetyTest, EngineOptionsAreSetOnEveryConnection) {
  struct Option {
    const char* name;
    int option;
    int expected;
  };
  const Option options[] = {
      {"double-quoted texts in statements", SQLITE_DBCONFIG_DQS_DML, 0},
      {"double-quoted texts in definitions", SQLITE_DBCONFIG_DQS_DDL, 0},
      {"fts3_tokenizer with two arguments", SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
      {"load_extension", SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
      {"defensive mode", SQLITE_DBCONFIG_DEFENSIVE, 1},
  };
  for (const bool readOnly : {false, true}) {
    db.Open(path, readOnly ? TOpenMode::ReadOnly : TOpenMode::ReadWrite);
    for (const Option& o : options) {
      int value = -1;
      ASSERT_EQ(sqlite3_db_config(NativeHandle(db), o.option, -1, &value), SQLITE_OK);
      EXPECT_EQ(value, o.expected) << o.name << (readOnly ? " (read-only)" : "");
    }
  }
}

TEST_F(ConnectionSafetyTest, DoubleQuotesNameColumnsAndNeverMakeTexts) {
  struct Case {
    const char* sql;
    const char* error;  // "" when it runs
  };
  const Case cases[] = {
      {"UPDATE T01Alumnos SET NombreT01 = \"NoSuchColumn\"", "no existe la columna «NoSuchColumn»"},
      {"UPDATE T01Alumnos SET NombreT01 = [NoSuchColumn]", "no existe la columna «NoSuchColumn»"},
      {"DELETE FROM T01Alumnos WHERE NombreT01 = \"Ana\"", "no existe la columna «Ana»"},
      {"INSERT INTO T01Alumnos (NombreT01) VALUES (\"Luis\")", "no existe la columna «Luis»"},
      {"CREATE TABLE Nueva (a TEXT CHECK (a <> \"zz\"))", "no existe la columna «zz»"},
      // A double-quoted name of a real column is still that column.
      {"UPDATE T01Alumnos SET CodigoT01 = \"IDCentroT01\" WHERE \"NombreT01\" = 'Eva'", ""},
  };
  for (const Case& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    for (const bool native : {true, false}) {
      const QString error = native ? NativeError(sql) : PreparedError(sql);
      if (*c.error == '\0') {
        EXPECT_EQ(error, QString()) << c.sql;
      } else {
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.sql << ": " << error.toStdString();
      }
    }
  }
  EXPECT_EQ(Rows(), QStringLiteral("Ana/0/7 Eva/7/7"));
  EXPECT_FALSE(HasTable("Nueva"));
}

TEST_F(ConnectionSafetyTest, FilesWithDoubleQuotedTextsInTheirDefinitionsStillWork) {
  db.Close();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE Antigua (a TEXT CHECK (a <> \"zz\"))", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  db.Open(path);
  EXPECT_EQ(NativeError(QStringLiteral("INSERT INTO Antigua VALUES ('bien')")), QString());
  EXPECT_TRUE(NativeError(QStringLiteral("INSERT INTO Antigua VALUES ('zz')"))
                  .contains(QStringLiteral("restricción")));
}

TEST_F(ConnectionSafetyTest, UnsafeFunctionsAreRefusedWithAndWithoutRights) {
  const char* const calls[] = {
      "SELECT hex(fts3_tokenizer('simple'))",
      "select HEX(FTS3_TOKENIZER('porter'))",
      "SELECT p FROM (SELECT fts3_tokenizer('simple') AS p)",
      "SELECT fts3_tokenizer('simple', x'0000000000000000')",
      "SELECT load_extension('libm.so.6')",
  };
  const auto refusedEverywhere = [&](const char* when) {
    for (const char* call : calls) {
      const QString sql = QString::fromUtf8(call);
      for (const QString& error : {NativeError(sql), PreparedError(sql)}) {
        EXPECT_TRUE(error.startsWith(QStringLiteral("No se permite usar la función")))
            << when << ": " << call << ": " << error.toStdString();
      }
    }
  };
  refusedEverywhere("without rights");

  auto rights = std::make_unique<TEngineRights>();
  rights->SetTableRights(QStringLiteral("T01Alumnos"), {true, true, true, false});
  db.SetEngineRights(std::move(rights));
  refusedEverywhere("with rights");
  // The rights still hold, beside the refusal.
  EXPECT_EQ(PreparedError(QStringLiteral("DELETE FROM T01Alumnos")),
            QStringLiteral("No tiene permiso para borrar registros de la tabla \"T01Alumnos\""));
  EXPECT_EQ(PreparedError(QStringLiteral("UPDATE T01Alumnos SET CodigoT01 = 1")), QString());
  EXPECT_EQ(PreparedError(QStringLiteral("SELECT hex(randomblob(4)), count(*) FROM T01Alumnos")), QString());

  db.Close();
  db.Open(path);
  refusedEverywhere("with rights, opened again");
  db.SetEngineRights(nullptr);
  refusedEverywhere("rights removed");
  EXPECT_EQ(PreparedError(QStringLiteral("DELETE FROM T20Centros")), QString());
}

TEST_F(ConnectionSafetyTest, TheSchemaCannotBeWrittenDirectly) {
  EXPECT_NE(NativeError(QStringLiteral("PRAGMA writable_schema = ON; "
                                       "UPDATE sqlite_master SET sql = 'CREATE TABLE T01Alumnos (x)' "
                                       "WHERE name = 'T01Alumnos'")),
            QString());
  db.Close();
  db.Open(path);
  EXPECT_EQ(Rows(), QStringLiteral("Ana/0/7 Eva/0/7"));
}

TEST_F(ConnectionSafetyTest, OnlyOneStatementIsPrepared) {
  const QString oneOnly = QStringLiteral("Solo se admite una instrucción SQL");
  struct Case {
    const char* sql;
    bool refused;
  };
  const Case cases[] = {
      {"SELECT 1; DROP TABLE T20Centros", true},
      {"SELECT 1;DELETE FROM T01Alumnos", true},
      {"UPDATE T01Alumnos SET CodigoT01 = 9; DELETE FROM T01Alumnos", true},
      {"SELECT 1; /* nota */ DROP TABLE T20Centros", true},
      {"SELECT 1; -- nota\nDROP TABLE T20Centros", true},
      {"SELECT 1;;DROP TABLE T20Centros;", true},
      {"SELECT 1", false},
      {"SELECT 1;", false},
      {"SELECT 1 ; ;\n\t", false},
      {"SELECT 1; -- fin", false},
      {"SELECT 1; /* fin */ ", false},
      {"SELECT 1 /* sin cerrar", false},
      {"SELECT ';DROP TABLE T20Centros' AS t", false},
  };
  for (const Case& c : cases) {
    const QString error = PreparedError(QString::fromUtf8(c.sql));
    EXPECT_EQ(error, c.refused ? oneOnly : QString()) << c.sql;
    // The refusal holds the second time too, when a statement could come from the cache.
    EXPECT_EQ(PreparedError(QString::fromUtf8(c.sql)), error) << c.sql;
  }
  EXPECT_TRUE(HasTable("T20Centros"));
  EXPECT_EQ(Rows(), QStringLiteral("Ana/0/7 Eva/0/7"));
}

// Statements of every kind that changes something, each refused while the
// connection is read-only whether run as native text or prepared.
const char* const kWrites[] = {
    "DELETE FROM T01Alumnos",
    "UPDATE T01Alumnos SET NombreT01 = 'X'",
    "INSERT INTO T01Alumnos (NombreT01) VALUES ('Intrusa')",
    "WITH todos AS (SELECT IDAlumnoT01 FROM T01Alumnos) DELETE FROM T01Alumnos WHERE IDAlumnoT01 IN todos",
    "REPLACE INTO T20Centros VALUES (7, 'Otro')",
    "DROP TABLE T20Centros",
    "CREATE TABLE Nueva (a)",
    "CREATE TEMP TABLE Nueva (a)",
    "CREATE INDEX IxNombre ON T01Alumnos (NombreT01)",
    "CREATE VIEW Vista AS SELECT 1",
    "CREATE TRIGGER Tr AFTER INSERT ON T20Centros BEGIN DELETE FROM T01Alumnos; END",
    "ALTER TABLE T20Centros ADD COLUMN b",
    "ATTACH ':memory:' AS otra",
    "DETACH otra",
    "PRAGMA user_version = 5",
    "PRAGMA journal_mode = WAL",
    "PRAGMA cache_size = 10",
    "PRAGMA optimize",
    "PRAGMA wal_checkpoint",
    "BEGIN",
    "COMMIT",
    "SAVEPOINT s",
    "RELEASE s",
    "ANALYZE",
    "REINDEX",
    "VACUUM",
};

TEST_F(ConnectionSafetyTest, AReadOnlyConnectionRefusesEveryWriteWhateverTheText) {
  const QString vacuumed = dir.File(QStringLiteral("copia.mdb"));
  db.ExecuteNativeSQL(QStringLiteral("CREATE INDEX IxCentro ON T20Centros (NombreT20)"));  // for REINDEX
  {
    const TConnectionSafety::TReadOnly readOnly(db);
    QStringList writes;
    for (const char* write : kWrites) writes << QString::fromUtf8(write);
    writes << QStringLiteral("VACUUM INTO '%1'").arg(vacuumed);
    for (const QString& sql : writes) {
      for (const bool native : {true, false}) {
        const QString error = native ? NativeError(sql) : PreparedError(sql);
        EXPECT_TRUE(error.startsWith(QStringLiteral("La base de datos solo se puede leer en este momento")))
            << qPrintable(sql) << (native ? " (native)" : "") << ": " << qPrintable(error);
      }
    }
    // Reading goes on: rows, the catalogue, settings.
    EXPECT_EQ(Rows(), QStringLiteral("Ana/0/7 Eva/0/7"));
    EXPECT_EQ(db.TableColumns(QStringLiteral("T20Centros")).size(), 2u);
    EXPECT_EQ(PreparedError(QStringLiteral("PRAGMA user_version")), QString());
    EXPECT_EQ(PreparedError(QStringLiteral("PRAGMA table_info(T01Alumnos)")), QString());
    {
      // Scopes nest: the inner one ending leaves the connection read-only.
      const TConnectionSafety::TReadOnly inner(db);
    }
    EXPECT_NE(PreparedError(QStringLiteral("DELETE FROM T01Alumnos")), QString());
  }
  EXPECT_FALSE(QFile::exists(vacuumed));
  EXPECT_TRUE(HasTable("T20Centros"));
  EXPECT_FALSE(HasTable("Nueva"));
  EXPECT_EQ(Rows(), QStringLiteral("Ana/0/7 Eva/0/7"));
  // Afterwards the connection writes again.
  EXPECT_EQ(PreparedError(QStringLiteral("UPDATE T01Alumnos SET CodigoT01 = 3")), QString());
  EXPECT_EQ(Rows(), QStringLiteral("Ana/3/7 Eva/3/7"));
}

TEST_F(ConnectionSafetyTest, AReadOnlyConnectionChecksAgainWhatWasPreparedBefore) {
  const QString remove = QStringLiteral("DELETE FROM T01Alumnos WHERE NombreT01 = 'Nadie'");
  ASSERT_EQ(PreparedError(remove), QString());  // the statement waits in the cache
  const TConnectionSafety::TReadOnly readOnly(db);
  EXPECT_TRUE(PreparedError(remove).startsWith(QStringLiteral("La base de datos solo se puede leer")));
}

TEST_F(ConnectionSafetyTest, AFunctionCalledByAReadWritesNothingWhileReadOnly) {
  db.AddFunction(QStringLiteral("borra"), 1, [this](const QVariantList&) -> QVariant {
    return db.ExecuteSQL(QStringLiteral("DELETE FROM T01Alumnos"));
  });
  {
    const TConnectionSafety::TReadOnly readOnly(db);
    const QString error = PreparedError(QStringLiteral("SELECT borra(1) FROM T20Centros"));
    EXPECT_TRUE(error.contains(QStringLiteral("no se permite modificar la tabla «T01Alumnos»")))
        << qPrintable(error);
  }
  EXPECT_EQ(Rows(), QStringLiteral("Ana/0/7 Eva/0/7"));
}

TEST_F(ConnectionSafetyTest, OnlyOneReadOnlySelectCountsAsAQuery) {
  const char* const reads[] = {
      "SELECT NombreT01 FROM T01Alumnos WHERE 1=1",
      "  /* nota */ select * FROM T01Alumnos;",
      "WITH c AS (SELECT IDCentroT20 FROM T20Centros) SELECT NombreT01 FROM T01Alumnos WHERE IDCentroT01 IN "
      "(SELECT * FROM c)",
      "SELECT a.NombreT01, c.NombreT20 FROM T01Alumnos a INNER JOIN T20Centros c ON a.IDCentroT01 = "
      "c.IDCentroT20",
  };
  for (const char* read : reads)
    EXPECT_TRUE(TConnectionSafety::IsReadOnlyQuery(db, QString::fromUtf8(read))) << read;
  for (const char* write : kWrites) {
    bool readOnly = true;
    try {
      readOnly = TConnectionSafety::IsReadOnlyQuery(db, QString::fromUtf8(write));
    } catch (const EDatabaseError&) {
      readOnly = false;  // text the dialect does not take is no query either
    }
    EXPECT_FALSE(readOnly) << write;
  }
  for (const char* other : {"EXPLAIN SELECT * FROM T01Alumnos", "VALUES (1)", "PRAGMA user_version"})
    EXPECT_FALSE(TConnectionSafety::IsReadOnlyQuery(db, QString::fromUtf8(other))) << other;
  // Not one statement, or not one the engine can prepare: the reason, in Spanish.
  const struct {
    const char* sql;
    const char* error;
  } refused[] = {
      {"SELECT * FROM T01Alumnos; DELETE FROM T01Alumnos", "Solo se admite una instrucción SQL"},
      {"SELECT * FROM T99NoExiste", "no existe la tabla «T99NoExiste»"},
      {"SELECT hex(fts3_tokenizer('simple'))", "No se permite usar la función «fts3_tokenizer»"},
  };
  for (const auto& r : refused) {
    try {
      TConnectionSafety::IsReadOnlyQuery(db, QString::fromUtf8(r.sql));
      ADD_FAILURE() << r.sql;
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(r.error)))
          << r.sql << ": " << qPrintable(e.Message());
    }
  }
  EXPECT_EQ(Rows(), QStringLiteral("Ana/0/7 Eva/0/7"));
  // The check leaves the connection as it was.
  EXPECT_EQ(PreparedError(QStringLiteral("UPDATE T20Centros SET NombreT20 = 'Sur'")), QString());
}

}  // namespace

// A PRAGMA read as a query, as `lumatool sql` does, while another dataset is still
// reading: the settings that keep a transaction whole (the rollback journal, full
// syncing, the temporary store of the rights' guards) cannot be changed; reading
// them, and other settings, works.
TEST_F(ConnectionSafetyTest, TheJournalAndItsSyncingCannotBeChanged) {
  struct Case {
    const char* sql;
    const char* answer;  // nullptr: refused
  };
  const Case cases[] = {
      {"PRAGMA journal_mode", "delete"},
      {"PRAGMA journal_mode=WAL", nullptr},
      {"PRAGMA main.journal_mode = OFF", nullptr},
      {"PRAGMA journal_mode=memory", nullptr},
      {"PRAGMA wal_checkpoint", nullptr},
      {"PRAGMA wal_checkpoint(TRUNCATE)", nullptr},
      {"PRAGMA synchronous", "2"},
      {"PRAGMA synchronous=OFF", nullptr},
      {"PRAGMA locking_mode=EXCLUSIVE", nullptr},
      {"PRAGMA temp_store=FILE", nullptr},
      {"PRAGMA wal_autocheckpoint=0", nullptr},
      {"PRAGMA user_version=3", ""},
      {"PRAGMA user_version", "3"},
      {"PRAGMA cache_size=-4000", ""},
  };
  for (const bool withRights : {false, true}) {
    if (withRights) db.SetEngineRights(std::make_unique<TEngineRights>());
    for (const Case& c : cases) {
      const QString sql = QString::fromUtf8(c.sql);
      auto reading =
          db.GetTSQLDataSet(QStringLiteral("SELECT NombreT01 FROM T01Alumnos ORDER BY IDAlumnoT01"));
      reading->Open();
      QString answer;
      QString error;
      try {
        auto pragma = db.GetTSQLDataSet(sql);
        pragma->Open();
        for (; !pragma->Eof(); pragma->Next()) answer += pragma->Fields(0).AsString();
      } catch (const EDatabaseError& e) {
        error = e.Message();
      }
      if (c.answer) {
        EXPECT_EQ(error, QString()) << c.sql;
        EXPECT_EQ(answer, QString::fromUtf8(c.answer)) << c.sql;
      } else {
        EXPECT_TRUE(error.startsWith(QStringLiteral("No se permite «PRAGMA ")))
            << c.sql << ": " << error.toStdString();
      }
      QStringList names;
      for (; !reading->Eof(); reading->Next()) names << reading->Fields(0).AsString();
      EXPECT_EQ(names.join(QLatin1Char(' ')), QStringLiteral("Ana Eva")) << c.sql;
    }
  }
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(NativeHandle(db), "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "delete");
  sqlite3_finalize(stmt);
  EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
  EXPECT_EQ(Rows(), QStringLiteral("Ana/0/7 Eva/0/7"));
}
