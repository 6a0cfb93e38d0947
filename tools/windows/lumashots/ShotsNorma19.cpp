// The direct-debit windows: "Generar Norma 19" over an invoices list with its current
// invoice, the returns window with a pain.002 report read (one return applicable,
// one of an invoice that is not collected, one not found), and the remittances' list.
#include <QDir>
#include <QFile>

#include "domain/sepa/Norma19Cores.h"
#include "platform/core/SafeFile.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/sepa/TFRMDevolucionesNorma19.h"
#include "ui/sepa/TFRMGeneraNorma19.h"
#include "ui/sepa/TFRMRemesasNorma19.h"

namespace {

// The key of the sample invoice of that addressee.
int Key(TDataBaseZUL& db, const char* name) {
  // Returns the IDFacturaCabT15 of the invoice whose NombreT15 equals the given name, using a
  // literal built by ValorSQL. The result is turned into an integer by VarAEnter.
  return VarAEnter(LlegeixCamp(db, QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15"),
                               QStringLiteral("NombreT15=") + ValorSQL(db, QString::fromUtf8(name))));
}

// The sample school; the application's database too, as the windows launched from
// the menu (with no record) work on it.
TDataBaseZUL& School() {
  // Every Norma 19 shot goes through this function, so the windows and the inserts below share one
  // database.
  TDataBaseZUL& db = ShotsDataBase();
  DefaultDataBase::Set(&db);
  // The sample is inserted only while no BAN payment method exists, so calling School from several
  // shots in one process adds the rows only once.
  if (ComptaRegistres(db, QStringLiteral("*"), QStringLiteral("T17FormasCobro"),
                      QStringLiteral("CodFormaCobroT17='BAN'")) == 0) {
    // Two payment methods share the same presenter, IBAN and creditor identifier. BAN has a BIC
    // and CAJ has an empty one.
    db.ExecuteSQL(QStringLiteral(
        "INSERT INTO T17FormasCobro (CodFormaCobroT17, DescFormaCobroT17, UsaNorma19T17, "
        "NombrePresentadorT17, "
        "IBANT17, BICT17, AcreedorIdentificadorT17) VALUES ('BAN', 'Banco Principal', TRUE, 'Academia "
        "Lumaresca', "
        "'ES7921000813610123456789', 'CAIXESBBXXX', 'ES22000B12345678'), ('CAJ', 'Caja Rural', TRUE, "
        "'Academia Lumaresca', 'ES7921000813610123456789', '', 'ES22000B12345678')"));
    // Invoice 154 is marked collected and linked to remittance 1. Invoices 155 and 156 are not
    // collected and have no remittance. The name O'Neill doubles its quote to stay inside the SQL
    // literal.
    db.ExecuteSQL(QStringLiteral(
        "INSERT INTO T15FacturasCab (NumeroT15, SerieT15, NombreT15, ImporteTotalT15, FechaT15, CobradaT15, "
        "IDFormaCobroT15, IDNorma19T15) VALUES (154, 'A', 'Begoña Núñez', 121, #2025-03-01#, TRUE, 1, 1), "
        "(155, 'A', 'Íñigo O''Neill', 60.5, #2025-03-01#, FALSE, 1, Null), "
        "(156, 'A', 'Luis Peña', 90, #2025-03-01#, FALSE, 1, Null)"));
  }
  return db;
}

QWidget* GeneraNorma19(std::unique_ptr<QWidget>& keep) {
  TDataBaseZUL& db = School();
  auto invoices = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab ORDER BY IDFacturaCabT15"));
  invoices->Open();
  // Next moves from the first row to the second, which becomes the list's current invoice when the
  // grid is built.
  invoices->Next();
  auto grid = std::make_unique<TDBGrid>(invoices.get());
  TProcessLaunch launch;
  launch.procedure = Norma19::kFormularioGeneraNorma19;
  launch.context.grid = grid.get();
  auto window = std::make_unique<TFRMGeneraNorma19>(launch);
  // The file path and the collection date are set on the form before ShowState is called.
  window->Form().SetFile(QStringLiteral("/home/secretaria/Documentos/Remesa_BAN_20250305.xml"));
  window->Form().SetCollectionDate(DayDate::Encode(2025, 3, 5));
  // The dataset and the grid are reparented to the window so that they live as long as it does.
  invoices.release()->setParent(window.get());
  grid.release()->setParent(window.get());
  window->ShowState();
  keep = std::move(window);
  return keep.get();
}

QWidget* Devoluciones(std::unique_ptr<QWidget>& keep) {
  TDataBaseZUL& db = School();
  const QString file = QDir::temp().filePath(QStringLiteral("lumashots-pain002.xml"));
  // Each end-to-end id is "R1F" followed by an invoice key, so a key of 1 gives "R1F1". The third
  // id in the report, R9F77, does not follow this form.
  const QString first = QStringLiteral("R1F%1").arg(Key(db, "Begoña Núñez"));
  const QString second = QStringLiteral("R1F%1").arg(Key(db, "Luis Peña"));
  // The two %1 and %2 slots in the XML are filled by arg with the ids above. The first transaction
  // carries an amount of 121.00, the same as Begoña Núñez's invoice total. The second transaction
  // has no amount.
  TSafeFile::WriteWhole(
      file,
      QString::fromUtf8(
          "<?xml version=\"1.0\"?><Document "
          "xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.002.001.03\"><CstmrPmtStsRpt>"
          "<GrpHdr><MsgId>RJ1</MsgId><CreDtTm>2025-03-07T09:00:00</CreDtTm></GrpHdr><OrgnlPmtInfAndSts>"
          "<TxInfAndSts><OrgnlEndToEndId>%1</OrgnlEndToEndId><TxSts>RJCT</TxSts><StsRsnInf><Rsn><Cd>AM04</"
          "Cd></Rsn>"
          "</StsRsnInf><OrgnlTxRef><Amt><InstdAmt "
          "Ccy=\"EUR\">121.00</InstdAmt></Amt></OrgnlTxRef></TxInfAndSts>"
          "<TxInfAndSts><OrgnlEndToEndId>%2</OrgnlEndToEndId><TxSts>RJCT</TxSts><StsRsnInf><Rsn><Cd>MD01</"
          "Cd></Rsn>"
          "</StsRsnInf></TxInfAndSts><TxInfAndSts><OrgnlEndToEndId>R9F77</OrgnlEndToEndId><TxSts>RJCT</"
          "TxSts>"
          "<StsRsnInf><Rsn><Cd>AC04</Cd></Rsn></StsRsnInf></TxInfAndSts></OrgnlPmtInfAndSts></"
          "CstmrPmtStsRpt></Document>")
          .arg(first, second)
          .toUtf8());
  TProcessLaunch launch;
  launch.procedure = Norma19::kDevolucionesNorma19;
  auto window = std::make_unique<TFRMDevolucionesNorma19>(launch);
  // The temporary file is removed right after Read, so the window shows only what Read took from
  // it.
  window->Read(file);
  QFile::remove(file);
  // Wide enough for every column, as a person widens it to read the descriptions.
  window->setMinimumWidth(1180);
  keep = std::move(window);
  return keep.get();
}

QWidget* Remittances(std::unique_ptr<QWidget>& keep) {
  TDataBaseZUL& db = School();
  // Remittances are added only while T30Remesas is empty, which keeps repeated calls from adding
  // the rows twice.
  if (ComptaRegistres(db, QStringLiteral("*"), QStringLiteral("T30Remesas"), QString()) == 0) {
    // The key of the BAN method is read as text and placed into both rows through %1.
    const QString bank = LlegeixCamp(db, QStringLiteral("T17FormasCobro"), QStringLiteral("IDFormaCobroT17"),
                                     QStringLiteral("CodFormaCobroT17='BAN'"))
                             .toString();
    db.ExecuteSQL(QStringLiteral("INSERT INTO T30Remesas (IDFormaCobroT30, FechaCreacionT30, FechaCobroT30, "
                                 "ArchivoT30, IDMensajeT30, "
                                 "NumeroAdeudosT30, ImporteTotalT30, VersionCuadernoT30) VALUES "
                                 "(%1, #2025-02-03 10:12:00#, #2025-02-05#, "
                                 "'/home/secretaria/Documentos/Remesa_BAN_20250205.xml', "
                                 "'N19-1', 212, 14311.5, '19143'), "
                                 "(%1, #2025-03-03 09:40:00#, #2025-03-05#, "
                                 "'/home/secretaria/Documentos/Remesa_BAN_20250305.xml', "
                                 "'N19-2', 215, 14560, '19143')")
                      .arg(bank));
  }
  TProcessLaunch launch;
  launch.procedure = Norma19::kAnularNorma19;
  // This window is launched without a grid, as from the menu. It works on the default database
  // that School set.
  keep = std::make_unique<TFRMRemesasNorma19>(launch);
  return keep.get();
}

const ShotRegistration kNorma19Shots{
    {"TFRMGeneraNorma19.png", GeneraNorma19},
    {"TFRMDevolucionesNorma19.png", Devoluciones},
    {"TFRMRemesasNorma19.png", Remittances},
};

}  // namespace
