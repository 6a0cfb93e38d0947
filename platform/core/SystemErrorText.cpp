/*
 * Turns the English error messages of SQLite, Qt's readers, the file system and the network layer
 * into Spanish. The table of English patterns is compiled once into anchored regular expressions,
 * each placeholder becoming a capture. TranslateWhole tries them in table order and fills the
 * first hit's Spanish text with the captured pieces. Spanish first tries the whole trimmed
 * message, then splits it at its last ": " and translates the reason, and the head too when the
 * head matches on its own. FromErrno sends the C library's text for an error number down the same
 * path.
 */
#include "platform/core/SystemErrorText.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// English pattern (%1, %2: any text) and its Spanish text.
struct TextPair {
  // Only "%1" and "%2" are placeholders; each stands for any text, newlines included. Captures are
  // numbered in the order the placeholders appear, so %1 has to come before %2 in the English text
  // for the pieces to land in the right places of the Spanish one.
  const char* english;
  // May use %1 and %2 in any order, any number of times, or not at all; a capture left unused is
  // dropped.
  const char* spanish;
};

// Order matters because the first entry that matches wins. For example, "unrecognized token:
// \"x\"" matches the quoted entry first and gives «x», while the unquoted entry just below it
// would have kept the quotes and given «"x"». Several English texts share one Spanish text, so a
// translation cannot be turned back into its source.
const TextPair kTexts[] = {
    // SQLite
    {"no such column: %1", "no existe la columna «%1»"},
    {"no such table: %1", "no existe la tabla «%1»"},
    {"no such function: %1", "no existe la función «%1»"},
    {"table %1 has no column named %2", "la tabla «%1» no tiene ninguna columna «%2»"},
    {"ambiguous column name: %1", "el nombre de columna «%1» es ambiguo"},
    {"table %1 already exists", "ya existe la tabla «%1»"},
    {"index %1 already exists", "ya existe el índice «%1»"},
    {"near \"%1\": syntax error", "error de sintaxis cerca de «%1»"},
    {"unrecognized token: \"%1\"", "símbolo no reconocido: «%1»"},
    {"unrecognized token: %1", "símbolo no reconocido: «%1»"},
    {"incomplete input", "la instrucción está incompleta"},
    {"wrong number of arguments to function %1", "número de argumentos incorrecto en la función %1"},
    {"UNIQUE constraint failed: %1", "valor repetido en un campo que no admite repeticiones (%1)"},
    {"NOT NULL constraint failed: %1", "falta un valor obligatorio (%1)"},
    {"CHECK constraint failed: %1", "un valor no cumple la condición %1"},
    {"FOREIGN KEY constraint failed", "el registro está relacionado con otros"},
    {"database disk image is malformed", "la base de datos está dañada"},
    {"file is not a database", "el archivo no es una base de datos"},
    {"file is encrypted or is not a database", "el archivo no es una base de datos"},
    {"unable to open database file", "no se puede abrir el archivo de la base de datos"},
    {"unable to open database: %1", "no se puede abrir la base de datos «%1»"},
    {"database is locked", "la base de datos está bloqueada por otro programa"},
    {"database table is locked", "la tabla está bloqueada por otro programa"},
    {"attempt to write a readonly database", "la base de datos está abierta en modo de solo lectura"},
    {"disk I/O error", "error de lectura o escritura en el disco"},
    {"database or disk is full", "no queda espacio en el disco"},
    {"not authorized", "no tiene permiso"},
    {"not authorized to use function: %1", "no se permite usar la función «%1»"},
    {"authorization denied", "no tiene permiso"},
    {"interrupted", "operación interrumpida"},
    {"out of memory", "no queda memoria"},
    {"too many SQL variables", "la instrucción tiene demasiados valores"},
    {"string or blob too big", "el texto o el dato es demasiado grande"},
    {"too many terms in compound SELECT", "la consulta une demasiadas consultas"},
    {"Expression tree is too large (maximum depth %1)", "la expresión es demasiado compleja"},
    {"parser stack overflow", "la expresión es demasiado compleja"},
    {"integer overflow", "el número es demasiado grande"},
    {"cannot commit - no transaction is active", "no hay ninguna transacción en curso"},
    {"cannot start a transaction within a transaction", "ya hay una transacción en curso"},
    {"no such savepoint: %1", "no existe el punto de restauración «%1»"},
    {"sub-select returns %1 columns - expected 1", "la subconsulta devuelve %1 columnas y se esperaba una"},
    // Qt's JSON reader
    {"no error occurred", "sin errores"},
    {"unterminated object", "falta el cierre de un objeto"},
    {"missing name separator", "falta el separador «:» tras un nombre"},
    {"unterminated array", "falta el cierre de una lista"},
    {"missing value separator", "falta el separador «,» entre valores"},
    {"illegal value", "valor no válido"},
    {"invalid termination by number", "el documento termina en un número"},
    {"illegal number", "número no válido"},
    {"invalid escape sequence", "secuencia de escape no válida"},
    {"invalid UTF8 string", "texto UTF-8 no válido"},
    {"unterminated string", "falta el cierre de un texto"},
    {"object is missing after a comma", "falta un objeto tras una coma"},
    {"too deeply nested document", "el documento está anidado en exceso"},
    {"too large document", "el documento es demasiado grande"},
    {"garbage at the end of the document", "hay datos sobrantes al final del documento"},
    // The file system (strerror texts, as Qt's file classes report them)
    {"No such file or directory", "no existe el archivo o la carpeta"},
    {"Permission denied", "permiso denegado"},
    {"Operation not permitted", "operación no permitida"},
    {"Is a directory", "es una carpeta"},
    {"Not a directory", "no es una carpeta"},
    {"File exists", "el archivo ya existe"},
    {"No space left on device", "no queda espacio en el disco"},
    {"Disk quota exceeded", "se ha superado la cuota de disco"},
    {"Read-only file system", "el sistema de archivos es de solo lectura"},
    {"Too many levels of symbolic links", "demasiados niveles de enlaces simbólicos"},
    {"File name too long", "el nombre del archivo es demasiado largo"},
    {"Input/output error", "error de entrada o salida"},
    {"Device or resource busy", "el dispositivo o el recurso está ocupado"},
    {"Too many open files", "hay demasiados archivos abiertos"},
    {"Invalid argument", "argumento no válido"},
    {"Directory not empty", "la carpeta no está vacía"},
    {"Invalid cross-device link", "no se puede mover entre dispositivos distintos"},
    {"Unknown error", "error desconocido"},
    {"Destination file exists", "el archivo de destino ya existe"},
    {"Cannot open %1 for input", "no se puede abrir «%1» para leer"},
    {"Cannot open for output: %1", "no se puede abrir para escribir: %1"},
    {"Failure to write block", "no se ha podido escribir un bloque"},
    {"Cannot remove source file", "no se puede eliminar el archivo de origen"},
    {"Cannot create %1 for output", "no se puede crear «%1» para escribir"},
    {"The file cannot be removed", "no se puede eliminar el archivo"},
    // Backups: Qt's texts for a file name the system cannot take, and for no error set
    {"Broken filename passed to function",
     "el nombre del archivo no es válido (tiene caracteres no permitidos)"},
    {"No file name specified", "no se ha indicado el nombre del archivo"},
    // The network (Qt's network layer, the sockets and TLS) for the online services
    {"Connection refused", "el servidor rechazó la conexión"},
    {"Connection closed", "el servidor cerró la conexión"},
    {"Connection reset by peer", "el servidor cortó la conexión"},
    {"Connection timed out", "se agotó el tiempo de espera de la conexión"},
    {"Socket operation timed out", "se agotó el tiempo de espera de la conexión"},
    {"Network is unreachable", "la red no está disponible"},
    {"Network unreachable", "la red no está disponible"},
    {"Host %1 not found", "no se encuentra el servidor «%1»"},
    {"Operation canceled", "operación cancelada"},
    {"Protocol \"%1\" is unknown", "el protocolo «%1» no se admite"},
    {"SSL handshake failed", "no se pudo establecer la conexión segura (TLS)"},
    {"The TLS/SSL connection has been closed", "la conexión segura se ha cerrado"},
    {"%1:SSL routines::wrong version number", "el servidor no usa una conexión segura en esa dirección"},
    {"The certificate has expired", "el certificado ha caducado"},
    {"The certificate is not yet valid", "el certificado aún no es válido"},
    {"The certificate has been revoked", "el certificado ha sido revocado"},
    {"The certificate is self-signed, and untrusted",
     "el certificado está firmado por sí mismo y no es de confianza"},
    {"The root certificate of the certificate chain is self-signed, and untrusted",
     "el certificado raíz está firmado por sí mismo y no es de confianza"},
    {"The issuer certificate of a locally looked up certificate could not be found",
     "no se encuentra el certificado del emisor"},
    {"No certificates could be verified", "no se pudo verificar ningún certificado"},
    {"The host name did not match any of the valid hosts for this certificate",
     "el nombre del servidor no coincide con el de su certificado"},
    // Qt's XML stream reader (the bank's return files)
    {"Premature end of document.", "el documento termina antes de cerrar sus elementos"},
    {"Opening and ending tag mismatch.", "una etiqueta de cierre no corresponde a la de apertura"},
    {"Extra content at end of document.", "hay datos sobrantes al final del documento"},
    {"Start tag expected.", "se esperaba una etiqueta de apertura"},
    {"Invalid XML character.", "carácter no válido en un XML"},
    {"Invalid XML name.", "nombre no válido en un XML"},
    {"Invalid XML version string.", "versión de XML no válida"},
    {"Unsupported XML version.", "versión de XML no admitida"},
    {"Invalid document.", "documento no válido"},
    {"Invalid entity value.", "valor de entidad no válido"},
    {"Invalid character reference.", "referencia a un carácter no válida"},
    {"Entity '%1' not declared.", "la entidad «%1» no está declarada"},
    {"Entity expands to more characters than the entity expansion limit.",
     "una entidad se expande a más caracteres de los admitidos"},
    {"Reference to unparsed entity '%1'.", "referencia a la entidad sin analizar «%1»"},
    {"Reference to external entity '%1' in attribute value.",
     "referencia a la entidad externa «%1» en el valor de un atributo"},
    {"Encountered incorrectly encoded content.", "el contenido no está bien codificado"},
    {"Encoding %1 is unsupported", "la codificación %1 no se admite"},
    {"%1 is an invalid encoding name.", "«%1» no es un nombre de codificación válido"},
    {"Attribute '%1' redefined.", "el atributo «%1» está repetido"},
    {"Namespace prefix '%1' not declared", "el prefijo de espacio de nombres «%1» no está declarado"},
    {"Illegal namespace declaration.", "declaración de espacio de nombres no válida"},
    {"Sequence ']]>' not allowed in content.", "la secuencia «]]>» no se admite en el contenido"},
    {"XML declaration not at start of document.", "la declaración XML no está al principio del documento"},
    {"Invalid attribute in XML declaration.", "atributo no válido en la declaración XML"},
    {"Standalone accepts only yes or no.", "«standalone» solo admite «yes» o «no»"},
    {"Expected character data.", "se esperaba texto"},
    {"Invalid processing instruction name.", "nombre de instrucción de proceso no válido"},
    {"%1 is an invalid processing instruction name.",
     "«%1» no es un nombre de instrucción de proceso válido"},
    {"Unexpected '%1'.", "«%1» inesperado"},
    {"Expected %1, but got '%2'.", "se esperaba %1 y se encontró «%2»"},
};

// An English pattern ready to match, and the Spanish text with its placeholders still unfilled.
struct CompiledText {
  QRegularExpression pattern;
  QString spanish;
};

// Built on the first call and kept for the life of the process. The language runs the
// initialisation of a function static only once, even when first calls come from several threads
// at the same time.
const std::vector<CompiledText>& Compiled() {
  static const std::vector<CompiledText> compiled = [] {
    std::vector<CompiledText> out;
    for (const TextPair& pair : kTexts) {
      // The fixed parts escaped, each placeholder a capture.
      QString english;
      // Splitting on the placeholders drops their numbers. For example, "table %1 has no column
      // named %2" gives "table ", " has no column named " and "", so three parts and two captures.
      const QStringList parts =
          QString::fromUtf8(pair.english).split(QRegularExpression(QStringLiteral("%[12]")));
      for (int i = 0; i < parts.size(); ++i) {
        // A "(.*)" between two parts is greedy. With two placeholders, the first capture takes as
        // much text as still lets the rest of the pattern match.
        if (i > 0) english += QStringLiteral("(.*)");
        // Escaping makes the dots, brackets, question marks and quotes of the English texts match
        // only themselves. For example, the final "." of "Invalid document." then matches only a
        // real full stop.
        english += QRegularExpression::escape(parts.at(i));
      }
      // The "^" and "$" anchors make each pattern match the whole message only. A message with a
      // prefix, such as "Cannot open x: Permission denied", fails here and is left to the split on
      // ": " in Spanish.
      out.push_back({QRegularExpression(QStringLiteral("^") + english + QStringLiteral("$"),
                                        QRegularExpression::DotMatchesEverythingOption),
                     QString::fromUtf8(pair.spanish)});
    }
    return out;
  }();
  return compiled;
}

// "Cannot open x: Permission denied": a library prefix and a system reason.
QString TranslateWhole(const QString& message) {
  // Checks every compiled pattern in table order and stops at the first match.
  for (const CompiledText& text : Compiled()) {
    const QRegularExpressionMatch match = text.pattern.match(message);
    if (!match.hasMatch()) continue;
    QString spanish = text.spanish;
    // lastCapturedIndex() is 0 for a pattern with no placeholder, so the loop is skipped. For
    // example, "table t has no column named c" captures "t" and "c" and gives "la tabla «t» no
    // tiene ninguna columna «c»".
    for (int i = 1; i <= match.lastCapturedIndex(); ++i) {
      spanish.replace(QStringLiteral("%") + QString::number(i), match.captured(i));
    }
    return spanish;
  }
  // Empty means no entry matched. Every Spanish text in the table has fixed words, so a match
  // never gives an empty result and callers can test isEmpty().
  return QString();
}

}  // namespace

// Returns the whole translation when there is one, else "<head>: <reason>" with the reason
// translated, else the message untouched.
QString SystemErrorText::Spanish(const QString& message) {
  const QString trimmed = message.trimmed();
  // A blank or whitespace-only message comes back exactly as it was given.
  if (trimmed.isEmpty()) return message;
  // Matching uses the trimmed text, so a translated result loses the message's surrounding spaces
  // and line breaks.
  const QString whole = TranslateWhole(trimmed);
  if (!whole.isEmpty()) return whole;
  // "<what>: <reason>" where only the reason is a system text.
  const int colon = trimmed.lastIndexOf(QStringLiteral(": "));
  // A message that begins with ": " has an empty head and is not split.
  if (colon > 0) {
    const QString reason = TranslateWhole(trimmed.mid(colon + 2));
    if (!reason.isEmpty()) {
      // The head is translated only when it matches a whole pattern by itself; otherwise it is
      // kept as it was written.
      const QString head = TranslateWhole(trimmed.left(colon));
      return (head.isEmpty() ? trimmed.left(colon) : head) + QStringLiteral(": ") + reason;
    }
  }
  // Nothing matched, so the original text is returned, surrounding whitespace included.
  return message;
}

QString SystemErrorText::FromErrno(int errorNumber) {
  // strerror's text is decoded with the local 8-bit encoding. It is translated only when it equals
  // one of the table's English texts; for example, ENOSPC's "No space left on device" becomes "no
  // queda espacio en el disco". Any other text, such as one already given in the system's own
  // language, is returned as it is.
  return Spanish(QString::fromLocal8Bit(std::strerror(errorNumber)));
}
