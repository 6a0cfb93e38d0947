#include "apps/desktop/ProcessWindowFactories.h"

#include "domain/attendance/AttendanceCores.h"
#include "domain/invoices/InvoiceProcesses.h"
#include "domain/invoices/MonthFilter.h"
#include "domain/massdeletion/MassDeletion.h"
#include "domain/registration/SchoolProcessCores.h"
#include "domain/sepa/Norma19Cores.h"
#include "domain/sms/SmsProcess.h"
#include "ui/attendance/TFRMFaltasAsistencia.h"
#include "ui/duplication/TFRMDuplicar.h"
#include "ui/invoices/TFRMFiltroMesFacturar.h"
#include "ui/invoices/TFRMFuncionesFacturas.h"
#include "ui/invoices/TFRMGenerarFacturas.h"
#include "ui/massdeletion/TFRMBorradoMasivo.h"
#include "ui/processes/TProcessDialog.h"
#include "ui/sepa/TFRMDevolucionesNorma19.h"
#include "ui/sepa/TFRMGeneraNorma19.h"
#include "ui/sepa/TFRMRemesasNorma19.h"
#include "ui/settlements/TFRMGenerarLiquidaciones.h"
#include "ui/sms/TccFRMEnviaSMS.h"

// One line per window, under its process's name (domain/registration/ProcessCatalogue.cpp lists the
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
