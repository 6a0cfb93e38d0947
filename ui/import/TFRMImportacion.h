#pragma once
// "IMPORTACIÓN DE DATOS DESDE ARCHIVOS EXTERNOS": students brought from a file into
// the current centre. Tabs: the fields (each student field mapped to a source column
// or a fixed value), the source rows with a preview of what the current one gives,
// and the import of the current, the selected or all rows in one confirmed
// transaction; the rows that cannot be imported are listed with their reason.
#include <QDialog>
#include <memory>

#include "services/import/StudentImport.h"

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class TDataBaseZUL;
class TImportTableModel;

class TFRMImportacion : public QDialog {
  Q_OBJECT
public:
  enum TPagina { pgCampos, pgDatos, pgImportar };
  enum TRegistros { rgActual, rgSeleccion, rgTodos };

  // Imports into centre `centro` of `db` (not owned).
  TFRMImportacion(TDataBaseZUL& db, int centro, QWidget* parent = nullptr);
  ~TFRMImportacion() override;

  // The open dialog's filter: the known kinds first, then each kind.
  static QString FileFilter();

  // Asks for the file and opens it; true when it has a table or sheet, loaded.
  bool AbreArchivo();
  // The same for a known file; errors are shown, false then.
  bool AbreArchivo(const QString& file);
  // Loads the table or sheet and maps its columns by default (earlier choices lost).
  void CargaTabla(const QString& name);

  // Entry `index` of the mapping from the column (empty: none) or the fixed value.
  void AssignColumn(int index, const QString& column);
  void AssignValue(int index, const QString& value);
  // "<asignar valor>": asks for the value, the current one as default.
  void AskValue(int index);
  // "&Asignar campo o valor": the menu of the selected entry below the button.
  void ShowAssignMenu();

  void ChooseRows(TRegistros registros);
  // "&IMPORTAR"; the result is also kept for Resultado().
  void EjecutaImportacion();

  void ShowPage(TPagina page);
  const QList<TCampoDestino>& Mapping() const { return m_mapeo; }
  const TImportResult& Resultado() const { return m_resultado; }

private:
  void Build();
  QWidget* BuildFields();
  QWidget* BuildData();
  QWidget* BuildImportTab();
  void ShowFields();
  void ShowPreview();
  void ShowResult();
  void LlenaMenu();
  void UpdateButtons();
  QList<int> Rows() const;

  TDataBaseZUL& m_db;
  int m_centro;
  std::unique_ptr<TImportSource> m_source;
  TImportTable m_table;
  QList<TCampoDestino> m_mapeo;
  TImportResult m_resultado;
  bool m_filling = false;

  QLabel* m_archivo = nullptr;
  QComboBox* m_tablas = nullptr;
  QTabWidget* m_pages = nullptr;
  QListWidget* m_campos = nullptr;
  QPushButton* m_asignar = nullptr;
  QMenu* m_menu = nullptr;
  QTableView* m_datos = nullptr;
  TImportTableModel* m_model = nullptr;
  QLabel* m_tituloVista = nullptr;
  QTableWidget* m_vista = nullptr;
  QRadioButton* m_registros[3] = {};
  QListWidget* m_rechazadas = nullptr;
  QLabel* m_resumen = nullptr;
  QPushButton* m_previous = nullptr;
  QPushButton* m_next = nullptr;
};
