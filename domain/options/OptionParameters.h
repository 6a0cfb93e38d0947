#pragma once
// The application parameters that the options window edits: the invoicing, receipt
// and direct-debit settings of a company database, with their descriptions and the
// defaults a new database receives and every reader assumes.

#include <QString>
#include <QVariant>
#include <span>

class TParametrosApp;

struct TOptionParameter {
  const char* name;
  const char* description;  // UTF-8
  QVariant (*defaultValue)();
  int type;  // TParametrosApp::TipoParametro: integer, boolean or text
};

// The 23 parameters in the order of their declaration.
std::span<const TOptionParameter> OptionParameters();
// The parameter of that name (without regard to case); nullptr when it is none of them.
const TOptionParameter* FindOptionParameter(const QString& name);

// Declares the 23 parameters with the shared TParametrosApp: a missing one is created
// with its default, an existing one keeps its value.
void DeclareOptionParameters(TParametrosApp& params);
// Adds the declaration to those run after every connection (program start) and
// removes it (program end).
void RegisterOptionDeclarations();
void UnregisterOptionDeclarations();
