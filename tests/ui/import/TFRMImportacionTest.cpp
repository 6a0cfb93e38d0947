// The import window: opening a file (its table and the default mapping), the mapping
// by column, by fixed value and by the check boxes, the preview of the current row,
// and the import of the current, the selected or all rows with the refused ones listed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "schema/MasterDatabase.h"
#include "shell/progress/Progress.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "ui/import/TFRMImportacion.h"

namespace {

// Fixture: a fresh master database with one centre, and a semicolon-separated text file of three
// students. The first student's surnames are quoted because they contain a semicolon, and the
// second student's code is not a number. The window is built only once the data are in place.
class ImportWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteMasterFile(dir.File(QStringLiteral("empresa.mdb")));
    db.Open(dir.File(QStringLiteral("empresa.mdb")));
    db.ExecuteSQL(
        QStringLiteral("INSERT INTO T20Centros (CodigoCentroT20, NombreCentroT20) VALUES ('N', 'Norte')"));
    // Lower-case and upper-case column names match the defaults; "Curso" matches none.
    Write(QStringLiteral("alumnos.txt"),
          "codigo;Nombre;APELLIDOS;Curso\n"
          "21;Ana;\"Gil; Sanz\";1A\n"
          "x;Eva;Ruiz;1B\n"
          "23;Luis;Peña;2A\n");
    window = std::make_unique<TFRMImportacion>(db, 1);
  }
  void TearDown() override {
    // Released here so the window is gone before FreeProgress runs, rather than later when the
    // fixture is destroyed.
    window.reset();
    FreeProgress();
  }

  // Overwrites any file of the same name. A failed open stops the current test through
  // ASSERT_TRUE.
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(dir.File(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Looks up a child of the window by object name and returns null when none matches.
  template <typename T>
  T* Child(const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
  }
  // Queues the file for the open-file dialog, then opens through the call with no argument, which
  // asks for the file.
  bool Open() {
    dialogs->AnswerFile(dir.File(QStringLiteral("alumnos.txt")));
    return window->AbreArchivo();
  }
  // One line per destination field, prefixed with "+" when it is checked for import and "-" when
  // not.
  QStringList Lines() {
    QStringList lines;
    auto* list = Child<QListWidget>("clbCampos");
    for (int i = 0; i < list->count(); ++i)
      lines << (list->item(i)->checkState() == Qt::Checked ? u'+' : u'-') + list->item(i)->text();
    return lines;
  }
  // Reads the preview grid as "field=value", one per row.
  QStringList Preview() {
    QStringList rows;
    auto* preview = Child<QTableWidget>("sgVistaPrevia");
    for (int i = 0; i < preview->rowCount(); ++i)
      rows << preview->item(i, 0)->text() + u'=' + preview->item(i, 1)->text();
    return rows;
  }
  // The imported students as "code|full name|sex", ordered by code so that comparisons do not
  // depend on insertion order.
  QStringList Students() {
    QStringList rows;
    auto data = db.GetTSQLDataSet(
        QStringLiteral("SELECT CodigoT01, NombreCompletoT01, SexoT01 FROM T01Alumnos ORDER BY CodigoT01"));
    data->Open();
    for (; !data->Eof(); data->Next())
      rows << data->Fields(0).Value().toString() + u'|' + data->Fields(1).Value().toString() + u'|' +
                  data->Fields(2).Value().toString();
    return rows;
  }
  // Adds the whole row to the selection without moving the current index.
  void SelectRow(int row) {
    auto* grid = Child<QTableView>("dbgDatos");
    grid->selectionModel()->select(grid->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  TempDir dir;
  TDataBaseZUL db;
  ScriptedDialogs::Scope dialogs;
  std::unique_ptr<TFRMImportacion> window;
};

// The filter accepts "*.csv" but not the misspelt "*.cvs". The dot of the file name shows as "#"
// in the table name. Three of the 24 fields start mapped and checked, and "Curso" matches none.
// The page buttons stop at the first and last pages: two steps forward reach the last page.
TEST_F(ImportWindowTest, OpeningATextFileLoadsItsTableWithTheDefaultMapping) {
  EXPECT_TRUE(TFRMImportacion::FileFilter().contains(QStringLiteral("*.csv")));
  EXPECT_FALSE(TFRMImportacion::FileFilter().contains(QStringLiteral("*.cvs")));
  ASSERT_TRUE(Open());
  EXPECT_EQ(Child<QComboBox>("cbTablas")->currentText(), QStringLiteral("alumnos#txt"));
  EXPECT_EQ(Child<QLabel>("lblArchivo")->text(), dir.File(QStringLiteral("alumnos.txt")));
  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), 24);
  EXPECT_EQ(
      lines.mid(0, 4),
      QStringList({QStringLiteral("+Código del alumno <== codigo"), QStringLiteral("+Nombre <== Nombre"),
                   QStringLiteral("+Apellidos <== APELLIDOS"), QStringLiteral("-NIF <== (no asignado)")}));
  EXPECT_EQ(lines.filter(QStringLiteral("+")).size(), 3);
  EXPECT_EQ(Child<QTabWidget>("pcPaginas")->currentIndex(), TFRMImportacion::pgCampos);
  EXPECT_FALSE(Child<QPushButton>("btnAnterior")->isEnabled());
  Child<QPushButton>("btnSiguiente")->click();
  Child<QPushButton>("btnSiguiente")->click();
  EXPECT_FALSE(Child<QPushButton>("btnSiguiente")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>("btnAnterior")->isEnabled());
}

TEST_F(ImportWindowTest, ColumnsShowTheirNamesAndValuesWhole) {
  // Replaces the fixture's file before it is opened.
  Write(QStringLiteral("alumnos.txt"),
        "Cod;Direccion\n"
        "21;Avenida de la Constitución 123\n"
        "22;" +
            QByteArray(200, 'x') + "\n");
  ASSERT_TRUE(Open());
  auto* grid = Child<QTableView>("dbgDatos");
  const QFontMetrics metrics = grid->fontMetrics();
  // A short name over long values, and a value far wider than any column: capped,
  // and whole in the tool tip.
  EXPECT_GE(grid->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("Cod")));
  EXPECT_GE(grid->columnWidth(1),
            metrics.horizontalAdvance(QStringLiteral("Avenida de la Constitución 123")));
  EXPECT_LE(grid->columnWidth(1), 320);
  EXPECT_EQ(grid->model()->index(1, 1).data(Qt::ToolTipRole).toString(), QString(200, u'x'));
  auto* preview = Child<QTableWidget>("sgVistaPrevia");
  // The field names in the preview's first column are never cut.
  for (int row = 0; row < preview->rowCount(); ++row)
    EXPECT_GE(preview->columnWidth(0), metrics.horizontalAdvance(preview->item(row, 0)->text()));
}

// Unknown extension, a text file with a NUL byte, and an .xlsx that is not a zip: each is refused
// with exactly one error.
TEST_F(ImportWindowTest, FilesThatCannotBeOpenedAreNotShown) {
  const struct {
    const char* name;
    QByteArray bytes;
    const char* error;
  } cases[] = {
      {"alumnos.cvs", "Nombre\nAna\n", "Extensión de archivo desconocida"},
      {"binario.txt", QByteArray("Nombre\0Ana", 10), "no es un archivo de texto válido"},
      {"roto.xlsx", "no es un zip", "no es un archivo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(QString::fromLatin1(c.name), c.bytes);
    // Cleared for each case, so each file's single error can be counted.
    dialogs->errors.clear();
    EXPECT_FALSE(window->AbreArchivo(dir.File(QString::fromLatin1(c.name))));
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors.front().contains(QString::fromUtf8(c.error)))
        << qPrintable(dialogs->errors.front());
  }
  dialogs->AnswerFile(QString());  // the open dialog cancelled
  EXPECT_FALSE(window->AbreArchivo());
}

// Assigning with no current field is refused. The assignment menu lists the fixed value and then
// the columns. A column or a fixed value maps the current field and checks it. Cancelling the
// value prompt keeps the old value, and an empty value unmaps and unchecks the field.
TEST_F(ImportWindowTest, MappingByMenuFixedValueAndCheckBoxes) {
  ASSERT_TRUE(Open());
  auto* list = Child<QListWidget>("clbCampos");
  // Leaves no current destination field, so the assign button has nothing to act on.
  list->setCurrentRow(-1);
  Child<QPushButton>("btnAsignar")->click();
  EXPECT_EQ(dialogs->errors.value(0), QStringLiteral("Primero es necesario seleccionar un campo de destino"));

  // The menu: the fixed value first, then the columns in table order.
  QStringList entries;
  auto* menu = Child<QMenu>("pmAsignar");
  for (QAction* action : menu->actions()) entries << action->text();
  EXPECT_EQ(entries,
            QStringList({QStringLiteral("<asignar valor>"), QStringLiteral("codigo"),
                         QStringLiteral("Nombre"), QStringLiteral("APELLIDOS"), QStringLiteral("Curso")}));
  list->setCurrentRow(3);  // NIF
  // Action 4 is the "Curso" column, and the current row stays on NIF.
  menu->actions().at(4)->trigger();
  EXPECT_EQ(Lines().at(3), QStringLiteral("+NIF <== Curso"));
  EXPECT_EQ(list->currentRow(), 3);
  dialogs->AnswerText(QStringLiteral("X"));
  menu->actions().at(0)->trigger();
  EXPECT_EQ(Lines().at(3), QStringLiteral("+NIF <== \"X\""));
  menu->actions().at(0)->trigger();  // cancelled: the value stays
  EXPECT_EQ(Lines().at(3), QStringLiteral("+NIF <== \"X\""));
  dialogs->AnswerText(QString());  // an empty value unflags the entry
  menu->actions().at(0)->trigger();
  EXPECT_EQ(Lines().at(3), QStringLiteral("-NIF <== (no asignado)"));

  // Unchecking keeps the assignment; checking an unassigned entry leaves it unchecked.
  list->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(Lines().at(1), QStringLiteral("-Nombre <== Nombre"));
  EXPECT_FALSE(window->Mapping().at(1).importa);
  // Field 4 has no assignment, so checking it is undone. The click still makes it the current row.
  list->item(4)->setCheckState(Qt::Checked);
  EXPECT_EQ(list->item(4)->checkState(), Qt::Unchecked);
  EXPECT_EQ(list->currentRow(), 4);
  EXPECT_FALSE(window->Mapping().at(4).importa);
}

// The preview lists only the mapped fields, with values from the current grid row. With every
// mapping cleared, the data page hides the preview.
TEST_F(ImportWindowTest, PreviewFollowsTheCurrentRow) {
  ASSERT_TRUE(Open());
  // Field 18 is Sexo, given a fixed value that is the same for every row.
  window->AssignValue(18, QStringLiteral("M"));  // Sexo
  EXPECT_EQ(Preview(), QStringList({QStringLiteral("Código del alumno=21"), QStringLiteral("Nombre=Ana"),
                                    QStringLiteral("Apellidos=Gil; Sanz"), QStringLiteral("Sexo=M")}));
  auto* grid = Child<QTableView>("dbgDatos");
  // Grid row 2 is the third student, whose code is 23.
  grid->setCurrentIndex(grid->model()->index(2, 1));
  EXPECT_EQ(Preview().mid(0, 2),
            QStringList({QStringLiteral("Código del alumno=23"), QStringLiteral("Nombre=Luis")}));
  // Clears the column mapping of each of the 24 fields; the next line clears the fixed value too.
  for (int i = 0; i < 24; ++i) window->AssignColumn(i, QString());
  window->AssignValue(18, QString());
  window->ShowPage(TFRMImportacion::pgDatos);
  EXPECT_FALSE(Child<QTableWidget>("sgVistaPrevia")->isVisibleTo(window.get()));
}

// All rows: the row whose code is not a number is listed and the others written once
// accepted; answering No writes nothing.
TEST_F(ImportWindowTest, ImportingAllRowsListsTheRefusedOnes) {
  // Answering No at the confirmation writes nothing and says so in the result label. The import
  // button then runs the same import again. The row whose code is not an integer is reported as
  // row 2, counting data rows from 1, and the other two are written with the fixed sex "H".
  ASSERT_TRUE(Open());
  window->AssignValue(18, QStringLiteral("H"));
  window->ChooseRows(TFRMImportacion::rgTodos);
  dialogs->Answer(dbNo);
  window->EjecutaImportacion();
  EXPECT_TRUE(Students().isEmpty());
  EXPECT_EQ(Child<QLabel>("lblResultado")->text(),
            QStringLiteral("Proceso no aceptado: no se ha importado ningún alumno."));
  dialogs->Answer(dbYes);
  Child<QPushButton>("btnImportar")->click();
  EXPECT_TRUE(dialogs->questions.back().text.startsWith(
      QStringLiteral("Se van a importar 2 registros\n\nNo se pueden importar 1 registros:\nFila 2: ")));
  EXPECT_EQ(Students(),
            QStringList({QStringLiteral("21|Gil; Sanz, Ana|H"), QStringLiteral("23|Peña, Luis|H")}));
  auto* refused = Child<QListWidget>("lbRechazadas");
  ASSERT_EQ(refused->count(), 1);
  EXPECT_EQ(refused->item(0)->text(), QStringLiteral("Fila 2: El código «x» no es un número entero válido"));
  EXPECT_EQ(Child<QLabel>("lblResultado")->text(),
            QStringLiteral("Alumnos importados: 2. Filas no importadas: 1."));
}

TEST_F(ImportWindowTest, CurrentAndSelectedRows) {
  // A cleared selection gives 0 rows even after Yes. The current row imports only Luis, with an
  // empty sex because nothing maps it. Selecting row 0 then adds Ana, and Luis still appears once.
  ASSERT_TRUE(Open());
  auto* grid = Child<QTableView>("dbgDatos");
  grid->setCurrentIndex(grid->model()->index(2, 0));
  grid->clearSelection();
  window->ChooseRows(TFRMImportacion::rgSeleccion);
  dialogs->Answer(dbYes);
  window->EjecutaImportacion();
  EXPECT_TRUE(dialogs->questions.back().text.startsWith(QStringLiteral("Se van a importar 0 registros")));
  window->ChooseRows(TFRMImportacion::rgActual);
  dialogs->Answer(dbYes);
  window->EjecutaImportacion();
  EXPECT_EQ(Students(), QStringList({QStringLiteral("23|Peña, Luis|")}));
  SelectRow(0);
  window->ChooseRows(TFRMImportacion::rgSeleccion);
  dialogs->Answer(dbYes);
  window->EjecutaImportacion();
  EXPECT_EQ(Students(),
            QStringList({QStringLiteral("21|Gil; Sanz, Ana|"), QStringLiteral("23|Peña, Luis|")}));
}

}  // namespace
