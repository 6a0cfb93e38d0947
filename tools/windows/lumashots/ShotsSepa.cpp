// The bank-data check: the result window with the report of a list run over a few
// sample students, enrolments, invoices and payment methods.
#include "domain/sepa/SepaDataCheck.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/widgets/TFRMResultadoProcceso.h"

namespace {

// Column names and values go to CreaRegistre in matching order. The name is read as UTF-8 for its
// accents, while the IBAN and BIC are read as Latin-1.
void AddStudent(TDataBaseZUL& db, int code, const char* name, const char* iban, const char* bic) {
  CreaRegistre(db, QStringLiteral("T01Alumnos"),
               {QStringLiteral("CodigoT01"), QStringLiteral("NombreCompletoT01"), QStringLiteral("IBANT01"),
                QStringLiteral("BICT01")},
               {code, QString::fromUtf8(name), QString::fromLatin1(iban), QString::fromLatin1(bic)});
}

QWidget* Result(std::unique_ptr<QWidget>& keep) {
  TDataBaseZUL& db = ShotsDataBase();
  // The five students differ in their IBAN text: some have spaces after the country letters, one
  // is French, and three have an empty BIC.
  AddStudent(db, 101, "Ana Belén Ruiz Pardo", "ES  21000418450200051332", "");
  AddStudent(db, 102, "Carlos Gil Sanz", "ES9121000418450200051332", "BBVAESMMXXX");
  AddStudent(db, 103, "Elena Martín López", "ES9121000418460200051332", "");
  AddStudent(db, 104, "Félix Durand", "FR1420041010050500013M02606", "BNPAFRPPXXX");
  AddStudent(db, 105, "Gema Ortiz Vidal", "ES  99990001450000000001", "");
  // An invoice whose IBAN is only seven characters long, with a holder name.
  CreaRegistre(db, QStringLiteral("T15FacturasCab"),
               {QStringLiteral("NumeroT15"), QStringLiteral("FechaT15"),
                QStringLiteral("CCCNombreTitularT15"), QStringLiteral("IBANT15")},
               {58, QDate(2014, 3, 2), QStringLiteral("Luis Titular Gómez"), QStringLiteral("ES12345")});
  // A payment method whose IBAN also has spaces after the country letters.
  CreaRegistre(db, QStringLiteral("T17FormasCobro"),
               {QStringLiteral("DescFormaCobroT17"), QStringLiteral("IBANT17")},
               {QStringLiteral("Recibo domiciliado"), QStringLiteral("ES  01822370440201234567")});
  auto window = std::make_unique<TFRMResultadoProcceso>();
  // Only the lines of the check's result reach the window. The check runs on the same database the
  // rows were written to, with false as its second argument.
  window->SetLines(SepaDataCheck::CheckSepaData(db, false).lines);
  keep = std::move(window);
  return keep.get();
}

const ShotRegistration kSepaShots{
    {"TFRMResultadoProcceso.png", Result},
};

}  // namespace
