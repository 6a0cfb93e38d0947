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
#include "rules/AttendanceCores.h"
#include "rules/InvoiceProcesses.h"
#include "rules/MassDeletion.h"
#include "rules/MonthFilter.h"
#include "rules/Norma19Cores.h"
#include "rules/SchoolProcessCores.h"
#include "rules/SmsProcess.h"

// One line per window, under its process's name (rules/ProcessCatalogue.cpp lists the
// processes). The month filter is a procedure's window, not a process window: its body
// is plugged with the window that chooses.
void RegisterProcessWindowFactories() {
  ProcessWindows::Register(InvoiceProcesses::kAutofacturar, ProcessDialogFactory<TFRMGenerarFacturas>());
  ProcessWindows::Register(InvoiceProcesses::kFuncionesFacturas,
                           ProcessDialogFactory<TFRMFuncionesFacturas>());
  ProcessWindows::Register(Norma19::kFormularioGeneraNorma19, ProcessDialogFactory<TFRMGeneraNorma19>());
  ProcessWindows::Register(Norma19::kDevolucionesNorma19, ProcessDialogFactory<TFRMDevolucionesNorma19>());
  // Saving a remittance's file again and cancelling it are done from its list.
  ProcessWindows::Register(Norma19::kGuardaArchivoNorma19, ProcessDialogFactory<TFRMRemesasNorma19>());
  ProcessWindows::Register(Norma19::kAnularNorma19, ProcessDialogFactory<TFRMRemesasNorma19>());
  ProcessWindows::Register(SchoolProcesses::kGenerarLiquidaciones,
                           ProcessDialogFactory<TFRMGenerarLiquidaciones>());
  ProcessWindows::Register(SchoolProcesses::kDuplicarCurso, ProcessDialogFactory<TFRMDuplicar>());
  ProcessWindows::Register(SchoolProcesses::kDuplicarGrupo, ProcessDialogFactory<TFRMDuplicar>());
  ProcessWindows::Register(SmsProcess::kFormularioEnviarSMS, ProcessDialogFactory<TccFRMEnviaSMS>());
  ProcessWindows::Register(AttendanceCores::kFaltasNuevaFalta, ProcessDialogFactory<TFRMFaltasAsistencia>());
  ProcessWindows::Register(AttendanceCores::kFaltasBorraFalta, ProcessDialogFactory<TFRMFaltasAsistencia>());
  // Opened by the main window's command, not by a data form's procedure.
  ProcessWindows::Register(MassDeletion::kWindowProcedure, ProcessDialogFactory<TFRMBorradoMasivo>());
  MonthFilter::RegisterProcedure(&TFRMFiltroMesFacturar::Choose);
}
