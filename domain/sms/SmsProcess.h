#pragma once
// The SMS window a data form opens through its procedure, with the procedure's
// arguments: the table, its ID, name and phone fields, and further fields. The
// sending itself (domain/sms) is run by "lumatool sms".

#include <QLatin1StringView>

struct TProcessDefinition;

namespace SmsProcess {

inline constexpr QLatin1StringView kFormularioEnviarSMS{"FormularioEnviarSMS"};

TProcessDefinition Definition();

}  // namespace SmsProcess
