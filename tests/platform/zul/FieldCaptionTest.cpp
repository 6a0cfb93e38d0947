// Field names made readable for the people who see them in column headers and lists.
#include <gtest/gtest.h>

#include <utility>

#include "platform/zul/FieldCaption.h"

namespace {

// Going by the cases, the table suffix T plus digits is dropped, abbreviations become words with
// accents, and words after the first are lowercased. An ID prefix is removed, and a bare ID
// becomes "Clave".
TEST(FieldCaptionTest, FieldNamesReadAsSpanishWords) {
  // The padded name shows that surrounding spaces are trimmed. A bare "T01" is kept, and an empty
  // name stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"NombreCompletoT01", "Nombre completo"},
      {"IDAlumnoT01", "Alumno"},
      {"IDT01", "Clave"},
      {"Telf1T01", "Teléfono 1"},
      {"EMailT04", "Correo electrónico"},
      {"NIFT01", "NIF"},
      {"CodigoT01", "Código"},
      {"NMatriculaT02", "Nº matrícula"},
      {"TelfPadreT01", "Teléfono padre"},
      {"DescripcionT03", "Descripción"},
      {"DireccionT20", "Dirección"},
      {"PoblacionT20", "Población"},
      {"TPCIvaT14", "% IVA"},
      {"FechaAltaT02", "Fecha alta"},
      {"Apellidos", "Apellidos"},
      {"  NombreT15 ", "Nombre"},
      {"T01", "T01"},
      {"", ""},
  };
  // The inputs are ASCII, so Latin-1 is enough for them; the captions carry accents and need
  // UTF-8.
  for (const auto& [field, caption] : cases)
    EXPECT_EQ(ReadableFieldName(QString::fromLatin1(field)), QString::fromUtf8(caption)) << field;
}

}  // namespace
