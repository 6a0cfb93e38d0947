/*
 * Hands a report print request to the registered DoPrintIDReport procedure as its single argument.
 * ReportPrintRequestOf lets that procedure read the request back.
 */
#include "platform/zul/ReportPrintRequest.h"

#include <QVariant>

#include "platform/core/Exceptions.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TZULApp.h"

void PrintIDReport(const TReportPrintRequest& request, TProcedureZUL* procedures) {
  const QString name = QString::fromLatin1(kDoPrintIDReport);
  // Falls back to the main application's registry only when no registry is passed and an
  // application is running.
  if (!procedures && TZULApp::Main()) procedures = &TZULApp::Main()->Procedures();
  if (!procedures || !procedures->Exists(name)) {
    throw Exception(
        QStringLiteral("No se puede imprimir el informe %1: la impresión de informes no está disponible")
            .arg(request.report));
  }
  procedures->ExecuteProcedure(name, nullptr, {QVariant::fromValue(request)});
}

std::optional<TReportPrintRequest> ReportPrintRequestOf(const QVariantList& args) {
  // Accepts exactly one argument that holds a TReportPrintRequest itself; any other argument list
  // gives nullopt.
  if (args.size() != 1 || args.front().metaType() != QMetaType::fromType<TReportPrintRequest>())
    return std::nullopt;
  return args.front().value<TReportPrintRequest>();
}
