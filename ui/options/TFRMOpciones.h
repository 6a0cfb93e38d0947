#pragma once
// The options window: invoicing, collection and receipt settings of the open company
// database. What it reads, writes and enables is OptionsCore's; this is its screen.
// "Aceptar" writes every option and closes with OK; "Cancelar" closes with cancel.

#include <QDialog>
#include <vector>

#include "domain/options/OptionsCore.h"

class TDataBaseZUL;

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TFRMOpciones : public QDialog {
  Q_OBJECT
public:
  explicit TFRMOpciones(TDataBaseZUL& db, QWidget* parent = nullptr);

  // The options as the controls hold them.
  TOptions Opciones() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TDataBaseZUL& m_db;
  QWidget* MakeMiscTab();
  QWidget* MakeInvoicingTab();
  QWidget* MakeOldDetailTab();
  QWidget* MakeSepaDetailTab();
  QWidget* MakeNorma19();
  void Show(const TOptions& o);
  void Enable();
  void Aceptar();

  QTabWidget* m_tabs = nullptr;
  QLineEdit* m_siguienteCodAlumno = nullptr;
  QComboBox* m_formatoFactura = nullptr;
  std::vector<TFormatoInforme> m_formatos;
  QRadioButton* m_porAlumno = nullptr;
  QRadioButton* m_porMatricula = nullptr;
  QCheckBox* m_numerarFacturas = nullptr;
  QCheckBox* m_permitirManuales = nullptr;
  QCheckBox* m_duplicadosFecha = nullptr;
  QCheckBox* m_duplicadosConcepto = nullptr;
  QCheckBox* m_alumnoRelacionado = nullptr;
  QCheckBox* m_numerarAlCobrar = nullptr;
  QCheckBox* m_fechaBaja = nullptr;
  QCheckBox* m_fechaAlCobrar = nullptr;
  QLineEdit* m_linea1Cab = nullptr;
  QLineEdit* m_linea2Cab = nullptr;
  QLineEdit* m_linea3Cab = nullptr;
  QLineEdit* m_lineaCuerpo = nullptr;
  QLineEdit* m_linea1Pie = nullptr;
  QLineEdit* m_linea2Pie = nullptr;
  QButtonGroup* m_nLineasCabecera = nullptr;
  QButtonGroup* m_nLineasPie = nullptr;
  QPlainTextEdit* m_conceptoSepa = nullptr;
  QLabel* m_ejemplo = nullptr;
  QButtonGroup* m_formatoN19 = nullptr;
  QComboBox* m_versionCuaderno = nullptr;
};
