/*
 * Declares the company's nine text parameters and six currency parameters on a TParametrosApp,
 * then copies each value read back into a framework parameter under another name. Both declaration
 * procedures are handed to TParametrosApp by address when registered and taken back by the same
 * address, and the company table also answers lookups by position.
 */
#include "shell/parameters/CompanyData.h"

#include "platform/zul/TParametres.h"
#include "shell/parameters/TParametrosApp.h"

namespace {

// Each entry holds the parameter name, its UTF-8 description and the framework parameter name, and
// its order is the position that CompanyParameter returns.
const TCompanyParameter kCompany[kCompanyParameterCount] = {
    {"EmpresaNombre", "Nombre de la empresa", "PRMAEmpresaNombre"},
    {"EmpresaDireccion", "Dirección de la empresa", "PRMAEmpresaDireccion"},
    {"EmpresaPoblacion", "Población de la empresa", "PRMAEmpresaPoblacion"},
    {"EmpresaCP", "Código Postal de la empresa", "PRMAEmpresaCP"},
    {"EmpresaCIF", "CIF de la empresa", "PRMAEmpresaCIF"},
    {"EmpresaTelefonos", "Telefonos y faxes de la empresa", "PRMAEmpresaTelefonos"},
    {"EmpresaLogo", "Logotipo de la empresa", "PRMAEmpresaLogo"},
    {"EmpresaInfRM", "Datos de la inscripción en el registro mercantil", "PRMAEmpresaInfRM"},
    {"EmpresaNISS", "Número de inscripción en la Seguridad Social(código cuenta de cotización)",
     "PRMAEmpresaNISS"},
};

// Turns the table's UTF-8 literals, accented descriptions included, into QString.
QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// There is no range check, so index must lie in 0..kCompanyParameterCount-1; for example, 4 gives
// the CIF entry.
const TCompanyParameter& CompanyParameter(int index) { return kCompany[index]; }

void DeclareCompanyParameters(TParametrosApp& params) {
  // All nine are declared first, each with an empty default, so every name is declared before any
  // is read back in the loop below.
  for (const TCompanyParameter& p : kCompany) {
    params.DeclareParameter(U(p.name), U(p.description), QString(), TParametrosApp::tpTexto);
  }
  for (const TCompanyParameter& p : kCompany) {
    // A value that GetString cannot find is copied as "?".
    Parametres().SetParametreValue(U(p.frameworkName), params.GetString(U(p.name), QStringLiteral("?")));
  }
}

void DeclareCurrencyParameters(TParametrosApp& params) {
  // Local aliases for the parameter type codes used by the six declarations.
  const int text = TParametrosApp::tpTexto;
  const int integer = TParametrosApp::tpInteger;
  params.DeclareParameter(QStringLiteral("DIVISANAME"), U("Nombre corto de la divisa"), QStringLiteral("EUR"),
                          text);
  params.DeclareParameter(QStringLiteral("DIVISALONGNAME"), U("Nombre largo de la divisa"),
                          QStringLiteral("Euros"), text);
  params.DeclareParameter(QStringLiteral("DIVISAMASK"), U("Máscara de la divisa utilizada listados"),
                          QStringLiteral("#,#0.00"), text);
  params.DeclareParameter(QStringLiteral("DIVISAEDITMASK"),
                          U("Máscara de la divisa utilizada en modificación de precios"),
                          QStringLiteral("#,#0.00##"), text);
  // The two rounding parameters are integers, both with 100 as their default.
  params.DeclareParameter(QStringLiteral("DIVISAROUND"), U("Redondeo parcial en los cálculos de la divisa"),
                          100, integer);
  params.DeclareParameter(QStringLiteral("DIVISAROUNDTOT"),
                          U("Redondeo final en los cálculos de totales de la divisa"), 100, integer);

  // The copying starts only after all six are declared; the two rounding values go over as
  // integers and the other four as texts.
  TParametres& prm = Parametres();
  prm.SetParametreValue(QStringLiteral("DIVISA_NOM"),
                        params.GetString(QStringLiteral("DIVISANAME"), QStringLiteral("EUR")));
  prm.SetParametreValue(QStringLiteral("DIVISA_LONGNAME"),
                        params.GetString(QStringLiteral("DIVISALONGNAME"), QStringLiteral("EURO")));
  prm.SetParametreValue(QStringLiteral("DIVISA_MASK"),
                        params.GetString(QStringLiteral("DIVISAMASK"), QStringLiteral("#,##0,00")));
  prm.SetParametreValue(QStringLiteral("DIVISA_EDITMASK"),
                        params.GetString(QStringLiteral("DIVISAEDITMASK"), QStringLiteral("#,##0,00##")));
  prm.SetParametreValue(QStringLiteral("DIVISA_ROUND"),
                        params.GetInteger(QStringLiteral("DIVISAROUND"), 100));
  prm.SetParametreValue(QStringLiteral("DIVISA_TOTALROUND"),
                        params.GetInteger(QStringLiteral("DIVISAROUNDTOT"), 100));
}

void RegisterCompanyDeclarations() {
  // Registration order: company data first, then currency.
  TParametrosApp::RegisterDeclaration(&DeclareCompanyParameters);
  TParametrosApp::RegisterDeclaration(&DeclareCurrencyParameters);
}

void UnregisterCompanyDeclarations() {
  // Each procedure is unregistered by the same function address it was registered with.
  TParametrosApp::UnregisterDeclaration(&DeclareCompanyParameters);
  TParametrosApp::UnregisterDeclaration(&DeclareCurrencyParameters);
}
