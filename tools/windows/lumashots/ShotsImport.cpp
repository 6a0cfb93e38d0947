// The student import window's three tabs over a school's CSV export: the fields with
// the default mapping and a fixed value, the source rows with the preview of the
// current one, and the import tab after an import with a refused row.
#include <QDir>
#include <QTableView>

#include "platform/core/Dialogs.h"
#include "platform/core/SafeFile.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/import/TFRMImportacion.h"

namespace {

QString SampleFile() {
  const QString file = QDir::temp().filePath(QStringLiteral("lumashots-alumnos.csv"));
  TSafeFile::WriteWhole(
      file,
      "Codigo;Nombre;Apellidos;NIF;Direccion;Poblacion;CP;Telf1;email;FechaNacimiento;Curso\n"
      "901;Begoña;Núñez Ortiz;12345678Z;\"Calle Mayor, 3; 2º\";Zaragoza;50001;612345678;"
      "begona@correo.es;14/03/2011;1º ESO\n"
      "902;Luis;Peña Gil;87654321X;Avenida de Madrid, 14;Zaragoza;50004;699000111;;02/11/2010;2º ESO\n"
      "9O3;Íñigo;O'Neill;;Plaza del Pilar, 1;Zaragoza;50003;;inigo@correo.es;;2º ESO\n"
      "904;Ana;Ruiz Soto;11223344B;Calle Alfonso I, 20;Huesca;22001;655123456;;30/06/2012;1º ESO\n"
      "905;Marta;García Lobo;;Paseo Independencia, "
      "8;Zaragoza;50001;976112233;marta@correo.es;;Bachillerato\n");
  return file;
}

std::unique_ptr<TFRMImportacion> Window() {
  auto window = std::make_unique<TFRMImportacion>(ShotsDataBase(), 1);
  window->AbreArchivo(SampleFile());
  window->AssignValue(18, QStringLiteral("M"));  // Sexo
  return window;
}

std::function<QWidget*(std::unique_ptr<QWidget>&)> Page(TFRMImportacion::TPagina page) {
  return [page](std::unique_ptr<QWidget>& keep) -> QWidget* {
    auto window = Window();
    if (page == TFRMImportacion::pgDatos) {
      auto* grid = window->findChild<QTableView*>(QStringLiteral("dbgDatos"));
      grid->setCurrentIndex(grid->model()->index(1, 1));
      grid->selectRow(1);
    }
    if (page == TFRMImportacion::pgImportar) {
      const Seam<std::unique_ptr<TDialogs>>::Scoped yes(DialogsSeam(), std::make_unique<TAcceptingDialogs>());
      window->ChooseRows(TFRMImportacion::rgTodos);
      window->EjecutaImportacion();
    }
    window->ShowPage(page);
    keep = std::move(window);
    return keep.get();
  };
}

const ShotRegistration kImportShots{
    {"TFRMImportacion-Campos.png", Page(TFRMImportacion::pgCampos)},
    {"TFRMImportacion-Datos.png", Page(TFRMImportacion::pgDatos)},
    {"TFRMImportacion-Importar.png", Page(TFRMImportacion::pgImportar)},
};

}  // namespace
