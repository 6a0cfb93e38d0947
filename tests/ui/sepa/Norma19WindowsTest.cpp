// The direct-debit windows: "Generar Norma 19" offers the list's current invoice and
// makes its remittance, showing the report; the returns window shows a return file's
// returns and applies them after the question; the remittances' list saves a file
// again, cancels and deletes.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include "domain/sepa/Norma19Cores.h"
#include "domain/sepa/Norma19Files.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/windows/ModalRunner.h"
#include "tests/domain/Norma19Fixture.h"
#include "tests/support/SepaSchema.h"
#include "ui/sepa/TFRMDevolucionesNorma19.h"
#include "ui/sepa/TFRMGeneraNorma19.h"
#include "ui/sepa/TFRMRemesasNorma19.h"
#include "ui/widgets/ColumnFit.h"
#include "ui/widgets/TFRMResultadoProcceso.h"

namespace {

class Norma19WindowsTest : public Norma19Fixture {
protected:
  // Finds a child widget by object name. A missing one fails the test without stopping it and
  // returns null, so callers that go on to use it need it to be present.
  template <typename W>
  static W* Child(QWidget* window, const char* name) {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The lines of the last result window shown.
  QStringList shown;
  // Accepts every modal dialog at once, first keeping a result window's lines in shown.
  Seam<TModalRunner>::Scoped runner{ModalRunnerSeam(), [this](QDialog& dialog) {
                                      if (auto* result = qobject_cast<TFRMResultadoProcceso*>(&dialog))
                                        shown = result->Lines();
                                      return 1;
                                    }};
};

TEST_F(Norma19WindowsTest, GeneratesTheRemittanceOfTheCurrentInvoice) {
  DebitInvoice(QStringLiteral("50"));
  // Two debit invoices. The list is ordered by key and moved on once, so its current row is the
  // second one, for 70.
  const int second = DebitInvoice(QStringLiteral("70"));
  auto list = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab ORDER BY IDFacturaCabT15"));
  list->Open();
  list->Next();
  // The grid over the list is what the launch hands the window as its context.
  TDBGrid grid(list.get());
  TProcessLaunch launch;
  launch.procedure = Norma19::kFormularioGeneraNorma19;
  launch.context.grid = &grid;
  TFRMGeneraNorma19 window(launch);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Generar Norma 19"));
  // Given a grid, the window starts on the selected invoice alone.
  EXPECT_TRUE(Child<QRadioButton>(&window, "rbSeleccionada")->isChecked());
  auto* file = Child<QLineEdit>(&window, "edArchivo");
  // The proposed path is replaced by a file in the temporary folder.
  file->clear();
  QTest::keyClicks(file, dir.File(QStringLiteral("w.xml")));
  // A Yes is queued for the window's question.
  dialogs->Answer(dbYes);
  EXPECT_TRUE(window.Aceptar());
  // The written file must pass the SEPA schema with no errors.
  EXPECT_EQ(SepaSchemaErrors(dir.File(QStringLiteral("w.xml"))), QString());
  // The result window's second line counts the debits: one, for the current invoice.
  EXPECT_EQ(shown.value(1), QStringLiteral("Adeudos\t1"));
  // Only one invoice is marked as collected, and it is the second.
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("CobradaT15")), 1);
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"),
                  QStringLiteral("CobradaT15 AND IDFacturaCabT15=") + QString::number(second)),
            1);
}

// The file is proposed in the person's documents folder, made when missing, so that
// accepting the proposal saves it.
TEST_F(Norma19WindowsTest, TheRemittanceIsProposedInTheDocumentsFolderMadeWhenMissing) {
  // Points XDG_DOCUMENTS_DIR at a folder that does not exist yet. The old value is restored as
  // soon as the proposal is read, before any expectation can fail.
  const QByteArray before = qgetenv("XDG_DOCUMENTS_DIR");
  const QString documents = dir.File(QStringLiteral("Mis documentos"));
  qputenv("XDG_DOCUMENTS_DIR", documents.toLocal8Bit());
  DebitInvoice(QStringLiteral("50"));
  TProcessLaunch launch;
  launch.procedure = Norma19::kFormularioGeneraNorma19;
  TFRMGeneraNorma19 window(launch);
  const QString proposed = Child<QLineEdit>(&window, "edArchivo")->text();
  qputenv("XDG_DOCUMENTS_DIR", before);
  EXPECT_TRUE(proposed.startsWith(documents + QStringLiteral("/Remesa_"))) << qPrintable(proposed);
  EXPECT_TRUE(proposed.endsWith(QStringLiteral(".xml")));
  dialogs->Answer(dbYes);
  // Accepting the proposal succeeds, so the missing folder has been made.
  EXPECT_TRUE(window.Aceptar());
  EXPECT_EQ(SepaSchemaErrors(proposed), QString());
}

TEST_F(Norma19WindowsTest, ShowsTheReturnsAndAppliesThem) {
  const int a = DebitInvoice(QStringLiteral("50"));
  // A printed number that differs from the key shows which of the two the returns table uses.
  db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET NumeroT15 = 37 WHERE IDFacturaCabT15 = %1").arg(a));
  const int remesa = Remit({a}).remesa;
  QFile out(dir.File(QStringLiteral("dev.xml")));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  // A payment status report with two rejected transactions. The first carries the end-to-end id
  // the remittance gave invoice a, along with a reason code. The second's id, X, matches no
  // invoice.
  out.write(QStringLiteral(
                "<Document><CstmrPmtStsRpt><GrpHdr><CreDtTm>2025-03-08T10:00:00</CreDtTm></GrpHdr>"
                "<OrgnlPmtInfAndSts><TxInfAndSts><OrgnlEndToEndId>%1</OrgnlEndToEndId><TxSts>RJCT</TxSts>"
                "<StsRsnInf><Rsn><Cd>MS02</Cd></Rsn></StsRsnInf></TxInfAndSts><TxInfAndSts>"
                "<OrgnlEndToEndId>X</OrgnlEndToEndId><TxSts>RJCT</TxSts></TxInfAndSts></OrgnlPmtInfAndSts>"
                "</CstmrPmtStsRpt></Document>")
                .arg(Norma19::EndToEndId(remesa, a))
                .toUtf8());
  out.close();
  TProcessLaunch launch;
  launch.procedure = Norma19::kDevolucionesNorma19;
  TFRMDevolucionesNorma19 window(launch);
  // Accepting stays off until a file has been read.
  EXPECT_FALSE(Child<QPushButton>(&window, "BBAcceptar")->isEnabled());
  ASSERT_TRUE(window.Read(out.fileName()));
  auto* table = Child<QTableWidget>(&window, "grdDevoluciones");
  ASSERT_EQ(table->rowCount(), 2);
  // The invoice as printed, not its key.
  EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("A-37"));
  EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("0,00"));  // the file gives no amount
  EXPECT_EQ(table->item(0, 5)->text(), QStringLiteral("Motivo no especificado, por orden del cliente"));
  EXPECT_EQ(table->item(1, 6)->text(), QStringLiteral("No se encuentra la factura"));
  // Each column shows its header and texts whole, "Situación" included; long ones
  // are capped and read whole in the tool tip.
  const QFontMetrics metrics = table->fontMetrics();
  // Every column is at least as wide as its header. A text must fit only when it measures under
  // 240 pixels or lies in column 6, and every cell's tool tip repeats its text so capped ones can
  // be read whole.
  for (int column = 0; column < table->columnCount(); ++column) {
    SCOPED_TRACE(column);
    const int width = table->columnWidth(column);
    EXPECT_GE(width, metrics.horizontalAdvance(table->horizontalHeaderItem(column)->text()));
    for (int row = 0; row < table->rowCount(); ++row) {
      const QString text = table->item(row, column)->text();
      if (column == 6 || metrics.horizontalAdvance(text) < 240) {
        EXPECT_GE(width, metrics.horizontalAdvance(text)) << text.toStdString();
      }
      EXPECT_EQ(table->item(row, column)->toolTip(), text);
    }
  }
  // As wide as its columns, as far as the screen allows.
  EXPECT_EQ(table->minimumWidth(),
            std::min(ColumnFit::ColumnsWidth(table), window.screen()->availableGeometry().width() - 40));
  // Answering No leaves every invoice unmarked and returns false.
  dialogs->Answer(dbNo);
  EXPECT_FALSE(window.ApplyReturns());
  ASSERT_FALSE(dialogs->questions.empty());
  // Only the matched return is counted; the unmatched X row is left out, and the total is 0,00
  // since the file gives no amounts.
  EXPECT_EQ(
      dialogs->questions.back().text,
      QStringLiteral("Se han encontrado 1 devoluciones de facturas cobradas por un total de 0,00 Euros.\n\n"
                     "¿Marcar las facturas como DEVUELTAS?"));
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("DevueltaT15")), 0);
  // Yes marks the one matched invoice as returned.
  dialogs->Answer(dbYes);
  EXPECT_TRUE(window.ApplyReturns());
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("DevueltaT15")), 1);
}

TEST_F(Norma19WindowsTest, ListsRemittancesAndSavesCancelsAndDeletesThem) {
  // Two remittances, the newer one holding two invoices.
  const int first = Remit({DebitInvoice(QStringLiteral("50"))}).remesa;
  const int second = Remit({DebitInvoice(QStringLiteral("70")), DebitInvoice(QStringLiteral("30"))}).remesa;
  TProcessLaunch launch;
  launch.procedure = Norma19::kAnularNorma19;
  TFRMRemesasNorma19 window(launch);
  auto* table = Child<QTableWidget>(&window, "grdRemesas");
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(window.Current(), second);  // the newest first
  // Column 4 of the newest row shows its two invoices.
  EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("2"));

  const QString again = dir.File(QStringLiteral("otra.xml"));
  // Saving an existing remittance again writes a file that still passes the schema.
  ASSERT_TRUE(window.Save(again));
  EXPECT_EQ(SepaSchemaErrors(again), QString());

  // No keeps the remittance and its row.
  dialogs->Answer(dbNo);
  EXPECT_FALSE(window.CancelRemittance());
  EXPECT_EQ(table->rowCount(), 2);
  dialogs->Answer(dbYes);
  // Cancelling drops the newer remittance, and the list moves to the first.
  ASSERT_TRUE(window.CancelRemittance());
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(window.Current(), first);
  // The newer remittance's two invoices are freed from it and are no longer marked as collected.
  EXPECT_EQ(
      Count(QStringLiteral("T15FacturasCab"), QStringLiteral("IDNorma19T15 IS NULL AND NOT CobradaT15")), 2);

  // Deleting the remaining remittance empties the list, leaves no current remittance and disables
  // cancelling.
  dialogs->Answer(dbYes);
  ASSERT_TRUE(window.Borra());
  EXPECT_EQ(table->rowCount(), 0);
  EXPECT_EQ(window.Current(), 0);
  EXPECT_FALSE(Child<QPushButton>(&window, "btnAnular")->isEnabled());
  // Of the three invoices made, two remain afterwards.
  EXPECT_EQ(Count(QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15>0")), 2);
}

}  // namespace
