#pragma once
// What a person reads for a field of the SMS data: the calling list's column caption
// when it shows the field, else the name made readable ("NombreCompletoT01" becomes
// "Nombre completo", "Telf1T01" "Teléfono 1"). The message keeps the field's name
// between braces, as the send replaces it.

#include <QString>

class TDBGrid;

QString SmsFieldCaption(const QString& field, const TDBGrid* grid = nullptr);
