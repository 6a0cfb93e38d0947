// Report cards: the grade tree of a student with values of the scale, one empty and
// one of an older scale; the definition editor "Lista de Valores"; and the built-in
// report card of the same card written beside the pictures ("BoletinNotas.pdf";
// tools/screenshot.sh turns its first page into a PNG picture).
#include <QVBoxLayout>

#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TRecursosZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPrinter.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/reportcards/TFRMDataSource_Notas.h"
#include "ui/reportcards/TZULArbolAsignacionNotas.h"

namespace {

// A first-term card of "1º de Primaria" with three concepts and two students; returns the card.
int WriteSampleCard(TDataBaseZUL& db) {
  Parametres().SetParametreValue(QStringLiteral("PRMAEmpresaNombre"), QStringLiteral("Colegio Añil"));
  // Fixed keys from 501 up tie the centre, course, group, students, enrolments, card and grades to
  // each other. They also let the function return the card key without reading it back.
  const char* statements[] = {
      "INSERT INTO T20Centros (IDCentroT20, CodigoCentroT20, NombreCentroT20) VALUES (501, 'RZ', 'Sede "
      "Ruzafa')",
      "INSERT INTO T03Cursos (IDCursoT03, IDCentroT03, CodigoT03, DescripcionT03) VALUES (501, 501, '1P', "
      "'1º de Primaria')",
      "INSERT INTO T05Grupos (IDGrupoT05, IDCentroT05, IDCursoT05, CodigoT05, NombreT05) VALUES (501, 501, "
      "501, "
      "'1PA', '1º A (mañanas)')",
      "INSERT INTO T01Alumnos (IDAlumnoT01, NombreCompletoT01) VALUES (501, 'Lucía Ruiz Navarro'), (502, "
      "'Pablo "
      "Gil Soler')",
      "INSERT INTO T02Matriculas (IDMatriculaT02, IDAlumnoT02, IDGrupoT02, IDCentroT02, NMatriculaT02, "
      "ComentariosT02) VALUES (501, 501, 501, 501, '1024', 'Lee con soltura y participa mucho en clase.'), "
      "(502, "
      "502, 501, 501, '1025', '')",
      "INSERT INTO T24BoletinesNotas (IDBoletinNotasT24, IDCursoT24, DescrBoletinNotasT24, NombreConc1T24, "
      "ValoresConc1T24, NombreConc2T24, ValoresConc2T24, NombreConc3T24, ValoresConc3T24) VALUES (501, 501, "
      "'Primer trimestre 2026/2027', 'Lengua castellana', '{Comprensión lectora|Expresión escrita|Expresión "
      "oral}{Insuficiente|Suficiente|Bien|Notable|Sobresaliente}', 'Matemáticas', '{Cálculo|Resolución de "
      "problemas}{Insuficiente|Suficiente|Bien|Notable|Sobresaliente}', 'Música', '{}{Apto|No apto}')",
      "INSERT INTO T25NotasBoletin (IDNotasBoletinT25, IDBoletinNotasT25, IDMatriculaT25, ValorConc1T25, "
      "ValorConc2T25, ValorConc3T25) VALUES (501, 501, 501, 'Notable||Sobresaliente', 'Bien|Excelente', "
      "'Apto'), "
      "(502, 501, 502, 'Bien|Bien|Suficiente', 'Notable|Bien', 'Apto')",
  };
  // The statements run in the listed order, from centre to grades, so each row's referenced keys
  // exist first.
  for (const char* sql : statements) db.ExecuteSQL(QString::fromUtf8(sql));
  // 501 is the IDBoletinNotasT24 given to the card above.
  return 501;
}

QWidget* Arbol(std::unique_ptr<QWidget>& keep) {
  TDataBaseZUL& db = ShotsDataBase();
  DefaultDataBase::Set(&db);
  const int card = WriteSampleCard(db);
  const TRecursosZUL builtInOnly;
  // The PDF is printed before any window is built. Its filter takes every grade row of card 501,
  // which covers both students.
  PrintReportToPdf(db, builtInOnly, kBuiltInReportCardReport,
                   QStringLiteral("IDBoletinNotasT25=%1").arg(card),
                   ShotsFolder() + QStringLiteral("/BoletinNotas.pdf"));

  auto window = std::make_unique<QWidget>();
  window->setWindowTitle(QStringLiteral("Notas del alumno"));
  // Only the grade row of enrolment 501, Lucía Ruiz Navarro, feeds the tree.
  auto grade = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T25NotasBoletin WHERE IDNotasBoletinT25=501"));
  grade->Open();
  // The data source, the dataset and the tree all get the window as their parent, so they are
  // owned by the window held in keep.
  auto* source = new TDataSource(grade.get(), window.get());
  grade.release()->setParent(window.get());
  auto* tree = new TZULArbolAsignacionNotas(window.get());
  tree->SetZULDataSource(source);
  // The tree must have at least one top-level item with a child once the data source is set, or
  // these calls reach a null item.
  tree->setCurrentItem(tree->topLevelItem(0)->child(0));
  auto* layout = new QVBoxLayout(window.get());
  layout->addWidget(tree);
  window->resize(480, 300);
  keep = std::move(window);
  return keep.get();
}

QWidget* ListaValores(std::unique_ptr<QWidget>& keep) {
  // The editor gets the decoded form of the same definition string that the sample card uses for
  // Lengua castellana.
  keep = std::make_unique<TFRMDataSource_Notas>(GradeCodec::DecodificaValoresConcepto(QStringLiteral(
                                                    "{Comprensión lectora|Expresión escrita|Expresión oral}"
                                                    "{Insuficiente|Suficiente|Bien|Notable|Sobresaliente}")),
                                                QStringLiteral("MODIFICA_NOTAS"));
  return keep.get();
}

const ShotRegistration kReportCardShots{
    {"TZULArbolAsignacionNotas.png", Arbol},
    {"TFRMDataSource_Notas.png", ListaValores},
};

}  // namespace
