// The remittance and the application of a return file killed (SIGKILL): at random
// moments, the moment the remittance's unfinished file is whole (before its commit)
// and the moment its file appears. After each kill the company file is sound, no
// remittance file is in place without its remittance recorded, a recorded remittance
// has all its invoices collected, and the next start of the remittance work puts a
// file left unfinished in its place (recorded) or removes it (not recorded). A return
// file killed at random moments, within its transaction and the moment it commits is
// applied wholly or not at all. LUMA_KILL_ROUNDS sets the number of kills
// (tools/kill-test.sh remittance|returns).
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <functional>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/TTransaction.h"
#include "schema/MasterDatabase.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/IntegrityCheck.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kInvoices = 3000;

// A school with kInvoices pending invoices of a direct-debit method.
void WriteDebitSchool(const QString& file) {
  WriteMasterFile(file);
  TDataBaseZUL db;
  db.Open(file);
  TTransaction transaction(db);
  db.ExecuteSQL(QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20) VALUES ('N1')"));
  db.ExecuteSQL(QStringLiteral(
      "INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17, UsaNorma19T17, NombrePresentadorT17, "
      "IBANT17, BICT17, AcreedorIdentificadorT17) VALUES ('BAN', 'Banco', TRUE, 'Academia', "
      "'ES7921000813610123456789', 'CAIXESBBXXX', 'ES22000B12345678')"));
  db.ExecuteSQL(QStringLiteral(
      "INSERT INTO T15FacturasCab (IDCentroT15, NumeroT15, NombreT15, ImporteTotalT15, FechaT15, CobradaT15, "
      "IDFormaCobroT15, IBANT15, CCCNombreTitularT15, ReferenciaMandatoT15, FechaMandatoT15, "
      "ConceptoSEPAT15) "
      "VALUES (1, 1, 'Eva', 121, #2025-03-01#, FALSE, 1, 'ES9121000418450200051332', 'Eva Núñez', 'M1', "
      "#2025-01-01#, 'Cuota de marzo')"));
  // The others copied from the first, natively over a counter.
  db.ExecuteNativeSQL(
      QStringLiteral(
          "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
          "INSERT INTO T15FacturasCab (IDCentroT15, NumeroT15, NombreT15, ImporteTotalT15, FechaT15, "
          "CobradaT15, IDFormaCobroT15, IBANT15, CCCNombreTitularT15, ReferenciaMandatoT15, "
          "FechaMandatoT15, ConceptoSEPAT15) SELECT IDCentroT15, i, NombreT15 || i, ImporteTotalT15, "
          "FechaT15, CobradaT15, IDFormaCobroT15, IBANT15, CCCNombreTitularT15, 'M' || i, "
          "FechaMandatoT15, ConceptoSEPAT15 FROM T15FacturasCab, n WHERE IDFacturaCabT15 = 1")
          .arg(kInvoices));
  transaction.Commit();
}

struct Stored {
  QString integrity;
  int remittances = 0;
  int debits = 0;  // as the remittance records them
  int collected = 0;
  int returned = 0;
  int invoices = 0;
  QByteArray content;  // the recorded file
};

Stored Read(const QString& file) {
  TDataBaseZUL db;
  db.Open(file);  // a journal left by the killed run is rolled back here
  Stored stored;
  stored.integrity = IntegrityCheck(db);
  TPreparedStatement row(
      db, SqliteStatement{
              QStringLiteral("SELECT (SELECT COUNT(*) FROM T30Remesas), (SELECT Sum(NumeroAdeudosT30) "
                             "FROM T30Remesas), (SELECT COUNT(*) FROM T15FacturasCab WHERE CobradaT15 "
                             "AND IDNorma19T15 Is Not Null), (SELECT COUNT(*) FROM T15FacturasCab WHERE "
                             "DevueltaT15), (SELECT COUNT(*) FROM T15FacturasCab), (SELECT ContenidoT30 "
                             "FROM T30Remesas ORDER BY IDNorma19T30 DESC LIMIT 1)"),
              {}});
  if (row.Step()) {
    stored.remittances = static_cast<int>(row.ColumnInt64(0));
    stored.debits = static_cast<int>(row.ColumnInt64(1));
    stored.collected = static_cast<int>(row.ColumnInt64(2));
    stored.returned = static_cast<int>(row.ColumnInt64(3));
    stored.invoices = static_cast<int>(row.ColumnInt64(4));
    stored.content = row.ColumnText(5).toUtf8();
  }
  return stored;
}

QByteArray Content(const QString& file) {
  QFile in(file);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QStringList Unfinished(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.inacabado-*")}, QDir::Files);
}

// Runs lumatool with `args`, watched without pause; `delayMs` after `start` first holds
// it is killed (SIGKILL), and with a negative delay it is let end. The ms from `start`
// to the kill or to the end; -1 when `start` never held or the run ended before the kill.
qint64 Watch(const QStringList& args, const std::function<bool()>& start, qint64 delayMs) {
  QProcess run;
  run.start(BinDir() + QStringLiteral("/lumatool"), args);
  if (!run.waitForStarted(10000)) return -1;
  while (!start()) {
    if (run.waitForFinished(0) || run.state() == QProcess::NotRunning) return -1;
  }
  QElapsedTimer clock;
  clock.start();
  if (delayMs < 0) {
    run.waitForFinished(120000);
    return clock.elapsed();
  }
  if (delayMs > 0 && run.waitForFinished(static_cast<int>(delayMs))) return -1;
  ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
  run.waitForFinished(10000);
  return delayMs;
}

int RunAndKillWhen(const QStringList& args, const std::function<bool()>& now) {
  return static_cast<int>(Watch(args, now, 0));
}

QStringList DebitArgs(const QString& company, const QString& out) {
  return {QStringLiteral("sepa"),
          QStringLiteral("debit"),
          company,
          QStringLiteral("--payment-method"),
          QStringLiteral("1"),
          QStringLiteral("--date"),
          QStringLiteral("05/03/2025"),
          QStringLiteral("--pending"),
          QStringLiteral("--out"),
          out,
          QStringLiteral("--yes")};
}

TEST(RemittanceKillTest, NoFileIsInPlaceWithoutItsRemittanceNorARemittanceWithoutItsInvoices) {
  TempDir dir;
  const QString model = dir.File(QStringLiteral("modelo.mdb"));
  const QString company = dir.File(QStringLiteral("empresa.mdb"));
  const QString folder = dir.File(QStringLiteral("banco"));
  const QString target = folder + QStringLiteral("/remesa.xml");
  ASSERT_TRUE(QDir().mkpath(folder));
  WriteDebitSchool(model);

  // A whole remittance first: how long it takes, and what it leaves.
  ASSERT_TRUE(QFile::copy(model, company));
  QElapsedTimer clock;
  clock.start();
  const ToolResult whole = RunLumatool(DebitArgs(company, target));
  const qint64 duration = clock.elapsed();
  ASSERT_EQ(whole.status, 0) << whole.err.toStdString();
  const Stored all = Read(company);
  ASSERT_EQ(all.debits, kInvoices);
  ASSERT_EQ(all.collected, kInvoices);
  const qint64 size = QFileInfo(target).size();
  ASSERT_EQ(Content(target), all.content);

  enum { kRandom, kWhole, kAppears, kKinds };
  int none = 0, inPlace = 0, putInPlace = 0, removed = 0, finished = 0;
  for (int round = 0; round < KillRounds(); ++round) {
    QFile::remove(company);
    ASSERT_TRUE(QFile::copy(model, company));
    for (const QString& name : QDir(folder).entryList(QDir::Files))
      QFile::remove(folder + QLatin1Char('/') + name);
    const int kind = round % kKinds;
    int moment = -1;
    if (kind == kRandom) {
      moment = RunAndKill(DebitArgs(company, target), duration);
    } else if (kind == kWhole) {
      moment = RunAndKillWhen(DebitArgs(company, target), [&] {
        const QStringList left = Unfinished(folder);
        return !left.isEmpty() && QFileInfo(folder + QLatin1Char('/') + left.front()).size() == size;
      });
    } else {
      moment = RunAndKillWhen(DebitArgs(company, target), [&] { return QFileInfo::exists(target); });
    }
    if (moment < 0) ++finished;
    SCOPED_TRACE(testing::Message() << "round " << round << ", kind " << kind << ", at " << moment << " ms");
    const Stored after = Read(company);
    EXPECT_EQ(after.integrity, QStringLiteral("ok"));
    // A recorded remittance has every invoice collected; none recorded, none collected.
    EXPECT_EQ(after.collected, after.remittances == 0 ? 0 : kInvoices);
    EXPECT_EQ(after.debits, after.remittances == 0 ? 0 : kInvoices);
    EXPECT_LE(after.remittances, 1);
    // No file in place without its remittance.
    const bool placed = QFileInfo::exists(target);
    if (placed) {
      EXPECT_EQ(after.remittances, 1);
      EXPECT_EQ(Content(target), after.content);
    }
    const bool left = !Unfinished(folder).isEmpty();

    // The next start of the remittance work (the list) settles what was left.
    const ToolResult list = RunLumatool({QStringLiteral("sepa"), QStringLiteral("list"), company});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_EQ(Unfinished(folder), QStringList());
    EXPECT_EQ(QFileInfo::exists(target), after.remittances == 1);
    if (after.remittances == 1) {
      EXPECT_EQ(Content(target), after.content);
    }
    if (after.remittances == 0) ++none;
    if (placed) ++inPlace;
    if (!placed && after.remittances == 1) ++putInPlace;
    if (left && after.remittances == 0) ++removed;
  }
  std::printf(
      "Muertes: %d (sin remesa: %d, archivo en su sitio: %d, puesto en su sitio al volver: %d, "
      "inacabados quitados: %d, terminadas antes: %d), remesa completa de %d adeudos en %lld ms\n",
      KillRounds(), none, inPlace, putInPlace, removed, finished, kInvoices,
      static_cast<long long>(duration));
}

TEST(ReturnsKillTest, AReturnFileIsAppliedWhollyOrNotAtAll) {
  TempDir dir;
  const QString model = dir.File(QStringLiteral("modelo.mdb"));
  const QString company = dir.File(QStringLiteral("empresa.mdb"));
  const QString returns = dir.File(QStringLiteral("devoluciones.xml"));
  WriteDebitSchool(model);
  ASSERT_EQ(RunLumatool(DebitArgs(model, dir.File(QStringLiteral("remesa.xml")))).status, 0);
  // The bank rejects every debit.
  {
    QFile out(returns);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        "<?xml version=\"1.0\"?><Document><CstmrPmtStsRpt><GrpHdr><CreDtTm>2025-03-07T09:00:00</CreDtTm>"
        "</GrpHdr><OrgnlPmtInfAndSts>");
    for (int invoice = 1; invoice <= kInvoices; ++invoice)
      out.write(
          QStringLiteral("<TxInfAndSts><OrgnlEndToEndId>R1F%1</OrgnlEndToEndId><TxSts>RJCT</TxSts><StsRsnInf>"
                         "<Rsn><Cd>AM04</Cd></Rsn></StsRsnInf><OrgnlTxRef><Amt><InstdAmt Ccy=\"EUR\">121.00"
                         "</InstdAmt></Amt></OrgnlTxRef></TxInfAndSts>")
              .arg(invoice)
              .toUtf8());
    out.write("</OrgnlPmtInfAndSts></CstmrPmtStsRpt></Document>\n");
  }
  const QStringList args{QStringLiteral("sepa"), QStringLiteral("returns"), company, returns,
                         QStringLiteral("--yes")};

  ASSERT_TRUE(QFile::copy(model, company));
  QElapsedTimer clock;
  clock.start();
  const ToolResult whole = RunLumatool(args);
  const qint64 duration = clock.elapsed();
  ASSERT_EQ(whole.status, 0) << whole.err.toStdString();
  const Stored all = Read(company);
  ASSERT_EQ(all.returned, kInvoices);
  ASSERT_EQ(all.invoices, 2 * kInvoices) << "each return makes a pending copy";

  // The returns are written in one transaction: its journal beside the file from its
  // first write to its commit. Kills fall at random in the run, at random within the
  // transaction, and the moment it is committed.
  const QString journal = company + QStringLiteral("-journal");
  const auto writing = [&] { return QFileInfo::exists(journal); };
  ASSERT_TRUE(QFile::remove(company));
  ASSERT_TRUE(QFile::copy(model, company));
  const qint64 transaction = Watch(args, writing, -1);
  ASSERT_GT(transaction, 0) << "the run writes under its journal";

  int none = 0, complete = 0, finished = 0;
  for (int round = 0; round < KillRounds(); ++round) {
    QFile::remove(company);
    ASSERT_TRUE(QFile::copy(model, company));
    qint64 moment = -1;
    if (round % 3 == 0) {
      moment = RunAndKill(args, duration);
    } else if (round % 3 == 1) {
      moment = Watch(args, writing, QRandomGenerator::global()->bounded(transaction + 1));
    } else {
      // The moment the journal goes: the transaction committed.
      bool began = false;
      moment = RunAndKillWhen(args, [&] {
        if (writing()) began = true;
        return began && !writing();
      });
    }
    if (moment < 0) ++finished;
    SCOPED_TRACE(testing::Message() << "round " << round << " at " << moment << " ms");
    const Stored after = Read(company);
    EXPECT_EQ(after.integrity, QStringLiteral("ok"));
    if (after.returned == 0) {
      ++none;
      EXPECT_EQ(after.invoices, kInvoices);
    } else {
      ++complete;
      EXPECT_EQ(after.returned, kInvoices);
      EXPECT_EQ(after.invoices, 2 * kInvoices);
    }
  }
  std::printf(
      "Muertes: %d (ninguna devolución: %d, todas: %d, terminadas antes: %d), %d devoluciones en %lld ms, "
      "%lld ms de ellos en su transacción\n",
      KillRounds(), none, complete, finished, kInvoices, static_cast<long long>(duration),
      static_cast<long long>(transaction));
}

}  // namespace
