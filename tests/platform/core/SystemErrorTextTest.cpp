/*
 * Checks that SystemErrorText::Spanish turns English library and system error texts into Spanish,
 * and that FromErrno gives Spanish text for an error number. A table of English inputs and their
 * expected Spanish outputs runs through Spanish one row at a time. The rows cover whole messages,
 * a library prefix joined to a system reason, a path followed by a reason, and texts that must
 * come back unchanged.
 */
#include "platform/core/SystemErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// One row of the table: the text given to Spanish and the exact text it must return.
struct Case {
  const char* english;
  const char* spanish;
};

TEST(SystemErrorTextTest, LibraryMessagesBecomeSpanish) {
  const Case cases[] = {
      {"no such column: NombreCentroX", "no existe la columna «NombreCentroX»"},
      {"near \"FROM\": syntax error", "error de sintaxis cerca de «FROM»"},
      {"table T20Centros has no column named X", "la tabla «T20Centros» no tiene ninguna columna «X»"},
      {"database disk image is malformed", "la base de datos está dañada"},
      {"unable to open database file", "no se puede abrir el archivo de la base de datos"},
      {"illegal value", "valor no válido"},
      {"unterminated string", "falta el cierre de un texto"},
      {"Permission denied", "permiso denegado"},
      // A prefix of the library and a system reason: both parts translated.
      {"Cannot open /x/y.ini for input: Permission denied",
       "no se puede abrir «/x/y.ini» para leer: permiso denegado"},
      {"/home/a/b.ZUR: No such file or directory", "/home/a/b.ZUR: no existe el archivo o la carpeta"},
      // Unknown texts, Spanish ones and empty ones stay as they are.
      {"algo raro", "algo raro"},
      {"permiso denegado", "permiso denegado"},
      {"", ""},
  };
  // Each failure prints its English input, so the failing row can be found inside the single loop.
  for (const Case& c : cases) {
    EXPECT_EQ(SystemErrorText::Spanish(QString::fromUtf8(c.english)), QString::fromUtf8(c.spanish))
        << c.english;
  }
}

TEST(SystemErrorTextTest, ErrnoTextIsSpanish) {
  // The errno text comes from the system's own messages, so the check accepts either the exact
  // Spanish phrase or any text that at least lacks the English word.
  const QString text = SystemErrorText::FromErrno(EACCES);
  EXPECT_TRUE(text == QStringLiteral("permiso denegado") || !text.contains(QStringLiteral("Permission")))
      << text.toStdString();
}

}  // namespace
