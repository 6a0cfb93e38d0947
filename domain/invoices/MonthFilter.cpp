#include "domain/invoices/MonthFilter.h"

#include "domain/concepts/ConceptText.h"
#include "domain/dispatch/ActionBodies.h"
#include "domain/dispatch/RuleDataBase.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "shell/parameters/TParametrosApp.h"

namespace MonthFilter {

void Clear() {
  TParametres& prm = Parametres();
  for (const char* name : {"PRM_FILTRO_MES_FACTURAR", "PRM_FILTRO_ANO_FACTURAR"}) {
    if (prm.ParamExists(QString::fromLatin1(name))) prm.DeleteParam(QString::fromLatin1(name));
  }
}

QString MonthName(int month) { return ConceptText::MonthName(month); }

QString FilterText(int month) {
  if (month < 1 || month > 12) return QString();
  return QStringLiteral("Conceptos a facturar en ") + MonthName(month).toUpper() + QLatin1Char(' ');
}

void Apply(TDataBaseZUL& db, int month, int year) {
  TParametres& prm = Parametres();
  prm.SetParametreValue(QStringLiteral("PRM_FILTRO_MES_FACTURAR"), month);
  prm.SetParametreValue(QStringLiteral("PRMS01"), ConceptText::MonthFlagField(month));
  prm.SetParametreValue(QStringLiteral("PRMS02"), FilterText(month) + QString::number(year));
  prm.SetParametreValue(QStringLiteral("PRM_FILTRO_ANO_FACTURAR"), year);
  prm.SetParametreValue(QStringLiteral("PRMS03"), month);
  prm.SetParametreValue(QStringLiteral("PRMS04"), year);
  if (ParametrosApp(db).GetBoolean(QStringLiteral("EvitarDuplicadosConceptos"), true)) {
    prm.SetParametreValue(QStringLiteral("PRMS05"), true);
    prm.SetParametreValue(
        QStringLiteral("PRMS06"),
        QStringLiteral(" (NOT (IDConceptoMatriculaT14 IN (SELECT iif(IsNull(IDConceptoMatriculaT16),-1,"
                       "IDConceptoMatriculaT16) FROM T16FacturasCue WHERE NMesFacturadoT16=") +
            QString::number(month) + QStringLiteral(" AND AnyoFacturadoT16=") + QString::number(year) +
            QStringLiteral(")))"));
  } else {
    prm.SetParametreValue(QStringLiteral("PRMS05"), 0);
    prm.SetParametreValue(QStringLiteral("PRMS06"), QString());
  }
}

void RegisterProcedure(TMonthChooser choose) {
  ActionBodies::Plug(QStringLiteral("FILTRO_MES_FACTURAR"), [choose](QObject*, const QVariantList&) {
    Clear();
    int month = 0;
    int year = 0;
    if (!choose(month, year)) return;
    Apply(RuleDataBase::Of(TProcedureContext::Calling()), month, year);
  });
}

}  // namespace MonthFilter
