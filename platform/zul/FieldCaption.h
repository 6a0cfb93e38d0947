#pragma once
// What a person reads for a field that has no caption of its own: the name made
// readable, without the table's suffix and with its words apart and accented
// ("NombreCompletoT01" becomes "Nombre completo", "IDAlumnoT01" "Alumno",
// "Telf1T01" "Teléfono 1", "NMatriculaT02" "Nº matrícula").

#include <QString>

QString ReadableFieldName(const QString& field);

// A control's caption as a column heading: without its accelerator mark and colon.
QString PlainCaption(QString caption);
