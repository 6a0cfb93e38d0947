#include "processes/windows/ProcessWindowFactories.h"

#include "processes/windows/TFRMBorradoMasivo.h"
#include "processes/windows/TFRMDevolucionesNorma19.h"
#include "processes/windows/TFRMDuplicar.h"
#include "processes/windows/TFRMFaltasAsistencia.h"
#include "processes/windows/TFRMFiltroMesFacturar.h"
#include "processes/windows/TFRMFuncionesFacturas.h"
#include "processes/windows/TFRMGeneraNorma19.h"
#include "processes/windows/TFRMGenerarFacturas.h"
#include "processes/windows/TFRMGenerarLiquidaciones.h"
#include "processes/windows/TFRMRemesasNorma19.h"
#include "processes/windows/TProcessDialog.h"
#include "processes/windows/TccFRMEnviaSMS.h"
#include "rules/MonthFilter.h"

// One line per window. The month filter is a procedure's window, not a process
// window: its body is plugged with the window that chooses.
void RegisterProcessWindowFactories() {
  ProcessWindows::Register(QStringLiteral("AUTOFACTURAR"), ProcessDialogFactory<TFRMGenerarFacturas>());
  ProcessWindows::Register(QStringLiteral("FUNCIONES_FACTURAS"),
                           ProcessDialogFactory<TFRMFuncionesFacturas>());
  ProcessWindows::Register(QStringLiteral("FormularioGeneraNorma19"),
                           ProcessDialogFactory<TFRMGeneraNorma19>());
  ProcessWindows::Register(QStringLiteral("DEVOLUCIONES_NORMA19"),
                           ProcessDialogFactory<TFRMDevolucionesNorma19>());
  // Saving a remittance's file again and cancelling it are done from its list.
  ProcessWindows::Register(QStringLiteral("GUARDA_ARCHIVO_NORMA19"),
                           ProcessDialogFactory<TFRMRemesasNorma19>());
  ProcessWindows::Register(QStringLiteral("ANULAR_NORMA19"), ProcessDialogFactory<TFRMRemesasNorma19>());
  ProcessWindows::Register(QStringLiteral("GENERAR_LIQUIDACIONES"),
                           ProcessDialogFactory<TFRMGenerarLiquidaciones>());
  ProcessWindows::Register(QStringLiteral("DUPLICAR_CURSO"), ProcessDialogFactory<TFRMDuplicar>());
  ProcessWindows::Register(QStringLiteral("DUPLICAR_GRUPO"), ProcessDialogFactory<TFRMDuplicar>());
  ProcessWindows::Register(QStringLiteral("FormularioEnviarSMS"), ProcessDialogFactory<TccFRMEnviaSMS>());
  ProcessWindows::Register(QStringLiteral("FALTAS_NUEVA_FALTA"),
                           ProcessDialogFactory<TFRMFaltasAsistencia>());
  ProcessWindows::Register(QStringLiteral("FALTAS_BORRA_FALTA"),
                           ProcessDialogFactory<TFRMFaltasAsistencia>());
  // Opened by the main window's command, not by a data form's procedure.
  ProcessWindows::Register(MassDeletion::kWindowProcedure, ProcessDialogFactory<TFRMBorradoMasivo>());
  MonthFilter::RegisterProcedure(&TFRMFiltroMesFacturar::Choose);
}
