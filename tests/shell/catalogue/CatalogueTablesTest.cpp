/*
 * Checks the shell's built-in tables, TransArray, ExeStringsTable and ExeStringsTableLite, against
 * rules on their structure: slot counts, unique numbers and keys, family number ranges and
 * non-empty texts. Other tests check that the lite edition turns each invoice noun into the
 * receipt noun of the same case, and that every message number listed in a test data file has a
 * default text. The last test checks that escapes and edge blanks survive in the texts. The
 * helpers Text, InRanges, CountWord and Entry are shared by the tests; all lookups scan the tables
 * in a straight line.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <span>

#include "shell/catalogue/CCTranslate.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// A null pointer becomes an empty QString, so null and "" both pass isEmpty checks.
QString Text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Both ends are inclusive: {100, 108} covers nine numbers.
struct Range {
  int from;
  int to;
};

// The number ranges of each family of the shell's catalogue.
const struct {
  // The key text before the first dot, e.g. "Common" in "Common.yes".
  const char* family;
  // A family may own several ranges: Norma19 takes 1300–1320 and 1330–1359, so 1325 counts as
  // outside it.
  std::vector<Range> ranges;
} kFamilies[] = {
    {"Common", {{100, 108}}},
    {"TFRMMenuLevel0Ext", {{1002, 1005}}},
    {"UtilsZUL", {{1100, 1104}}},
    {"UtilsDBGrid", {{1200, 1202}}},
    {"Norma19", {{1300, 1320}, {1330, 1359}}},
    {"ZULDBVersions", {{1400, 1442}}},
    {"ZULAppConfig", {{1500, 1611}}},
    {"KorvaneZip", {{1650, 1656}}},
    {"FRMUserValues", {{1680, 1684}}},
    {"FRMSplash", {{1700, 1701}}},
    {"FRMSelDataBase", {{1720, 1733}}},
    {"FRMRestaurarCopiaSeg", {{1750, 1755}}},
    {"FRMRealizarCopiaSeg", {{1800, 1803}}},
    {"FRMPassword", {{1850, 1850}}},
    {"FRMPasswords", {{1860, 1861}}},
    {"FRMEditDataBase", {{1900, 1939}, {2008, 2009}}},
    {"FRMConfigZULUpdate", {{2000, 2007}}},
    {"FRMEnviaSMS", {{2101, 2138}}},
};

// The five ranges hold 32 + 9 + 8 + 14 + 56 = 119 numbers; against the 132 slots this leaves 13
// slots with number 0.
const Range kExeRanges[] = {{10001, 10032}, {10101, 10109}, {10201, 10208}, {10301, 10314}, {10401, 10456}};

// The auto parameter takes both the plain arrays and kFamilies' vectors.
bool InRanges(int number, const auto& ranges) {
  for (const Range& r : ranges) {
    if (number >= r.from && number <= r.to) return true;
  }
  return false;
}

// Slots with iNum 0 must have no key and no text. Every other slot needs a unique number and key,
// a text, a known family, and a number inside that family's ranges.
TEST(CatalogueTablesTest, TransArrayHolds241UniqueEntriesIn334Slots) {
  const auto table = TransArray();
  ASSERT_EQ(table.size(), 334u);
  int filled = 0;
  QSet<int> numbers;
  QSet<QString> keys;
  for (const TTranslateiNum& e : table) {
    if (e.iNum == 0) {
      EXPECT_TRUE(Text(e.key).isEmpty() && Text(e.text).isEmpty());
      continue;
    }
    ++filled;
    const QString key = Text(e.key);
    SCOPED_TRACE(key.toStdString());
    // Checked before insert, so the second occurrence of a number or key is the one reported.
    EXPECT_FALSE(numbers.contains(e.iNum)) << e.iNum;
    EXPECT_FALSE(keys.contains(key));
    numbers.insert(e.iNum);
    keys.insert(key);
    EXPECT_FALSE(Text(e.text).isEmpty());
    const QString family = key.section(QLatin1Char('.'), 0, 0);
    bool known = false;
    for (const auto& f : kFamilies) {
      if (family != QLatin1String(f.family)) continue;
      known = true;
      EXPECT_TRUE(InRanges(e.iNum, f.ranges)) << e.iNum << " outside its family's numbers";
    }
    // The key needs a name after "family.": "Common.yes" has size 10 > 6 + 1, while "Common."
    // alone would fail.
    EXPECT_TRUE(known && key.size() > family.size() + 1);
  }
  EXPECT_EQ(filled, 241);
}

// Every non-zero number must sit in kExeRanges and be unique. The final count shows that each of
// the 119 numbers in range appears, not just a subset.
TEST(CatalogueTablesTest, ExeStringsTableHolds132SlotsOfTheProgramsNumbers) {
  const auto table = ExeStringsTable();
  ASSERT_EQ(table.size(), 132u);
  QSet<int> numbers;
  for (const TExeTranslateValue& e : table) {
    if (e.iNum == 0) continue;
    EXPECT_TRUE(InRanges(e.iNum, kExeRanges)) << e.iNum;
    EXPECT_FALSE(numbers.contains(e.iNum)) << e.iNum;
    numbers.insert(e.iNum);
    EXPECT_FALSE(Text(e.text).isEmpty()) << e.iNum;
  }
  int inRanges = 0;
  // The range is inclusive, so one is added: 10001–10032 gives 32.
  for (const Range& r : kExeRanges) inRanges += r.to - r.from + 1;
  EXPECT_EQ(numbers.size(), inRanges);  // every number of the ranges is used
}

// Both tables must list the same numbers in the same slots. A lite text must differ from the full
// one exactly when its number falls in the reworded ranges.
TEST(CatalogueTablesTest, TheLiteEditionRewordsExactlyTheInvoiceEntries) {
  // The entries that speak of receipts in the lite edition.
  const Range reworded[] = {{10003, 10007}, {10015, 10016}, {10018, 10018}, {10026, 10027}, {10101, 10109},
                            {10201, 10208}, {10301, 10303}, {10305, 10314}, {10402, 10403}, {10405, 10405},
                            {10407, 10419}, {10421, 10421}, {10429, 10429}, {10431, 10431}, {10435, 10436},
                            {10438, 10444}, {10446, 10452}, {10456, 10456}};
  const auto full = ExeStringsTable();
  const auto lite = ExeStringsTableLite();
  ASSERT_EQ(lite.size(), full.size());
  for (std::size_t i = 0; i < full.size(); ++i) {
    const int number = full[i].iNum;
    EXPECT_EQ(lite[i].iNum, number);
    if (number == 0) continue;
    const QString liteText = Text(lite[i].text);
    EXPECT_FALSE(liteText.isEmpty()) << number;
    // Comparing two booleans catches both an unexpected change and a missing rewording.
    EXPECT_EQ(liteText != Text(full[i].text), InRanges(number, reworded)) << number;
  }
  const struct {
    int number;
    const char* text;
  } cases[] = {{10004, "&Generar Recibos"},
               {10414, "Recibos"},
               {10437, "Cobrar facturas..."},
               {10446, "COBRAR RECIBOS"},
               {10409, "El recibo no está cobrado, no se puede devolver"}};
  // Spot checks of single lite texts by number.
  for (const auto& c : cases) {
    for (const TExeTranslateValue& e : lite) {
      if (e.iNum == c.number) {
        EXPECT_EQ(Text(e.text), QString::fromUtf8(c.text)) << c.number;
      }
    }
  }
}

// The lite texts as the receipts' wording has them, where they go beyond the plain
// rewording or are shown by the lite edition's own windows.
const struct {
  // Entries whose lite text is checked word for word rather than by the noun rule in the test
  // below.
  int number;
  const char* text;
} kLiteTexts[] = {
    {10004, "&Generar Recibos"},
    {10007, "Fecha Emisión:"},
    {10101,
     "NO ES POSIBLE AÑADIR RECIBOS MANUALMENTE\n"
     "\n"
     "Este programa genera los recibos AUTOMÁTICAMENTE y una vez generados se podrán modificar o borrar.\n"
     "Si en algún CASO ESPECIAL necesita crear recibos manualmente, podrá hacerlo activando dicho permiso\n"
     "en el formulario de opciones pero NO ES LO RECOMENDADO."},
    {10102, "No se ha podido determinar el estado del recibo"},
    {10103,
     "NO PUEDE MODIFICAR EL RECIBO\n"
     "\n"
     "El recibo nº %s Serie \"%s\"\n"
     "está cobrado y no puede modificar recibos cobrados\n"
     "\n"
     "Primero debe DEVOLVER el recibo y luego podrá realizar las modificaciones"},
    {10104,
     "ESTE RECIBO ESTÁ DEVUELTO\n"
     "\n"
     "El registro pertenece a un recibo ya está devuelto. Los recibos devueltos\n"
     "solamente están disponibles para contabilidad. Si lo desea puede borrar el recibo"},
    {10105, "Eliminando los recibos"},
    {10106, "Eliminando el recibo nº: %s"},
    {10107,
     "ATENCIÓN:\n"
     "\n"
     "Si BORRA un alumno perderá TODO su historial (matrículas, grupos, incidencias...)\n"
     "los recibos emitidos NO SE BORRARÁN, pero perderá la información relacionada con el alumno\n"
     "\n"
     "¿Desea BORRAR el alumno?"},
    {10108,
     "Para borrar los recibos utilice el formulario de\n"
     "ACCIONES SOBRE LOS RECIBOS"},
    {10109,
     "Se dispone a borrar un archivo Norma 19.\n"
     "Si borra un archivo Norma 19 SE BORRARÁN TODOS LOS RECIBOS que contenga.\n"
     "\n"
     "Si quiere repetir la generación del disco es mejor que utilice la opción \"Anular Disco\" de esta "
     "forma\n"
     "todos los recibos pasarán a \"Pendientes de Cobro\" y podrá incluirlos en otro archivo Norma 19.\n"
     "\n"
     "¿Quiere continuar y BORRAR EL ARCHIVO Y SUS RECIBOS?"},
    {10207, "Un solo recibo por alumno"},
    {10301, "Imposible encontrar el recibo con ID: %d"},
    {10305,
     "Atención:\n"
     "\n"
     "LA FORMA DE COBRO del recibo NO CORRESPONDE A \"%s\"\n"
     "\n"
     "%s\n"
     "\n"
     "Tiene 3 opciones:\n"
     "\n"
     "SI: Incluir el recibo y modificar la Forma de Cobro\n"
     "NO: No incluir el recibo (no se incorporará al disco)\n"
     "CANCELAR: Cancelar el proceso"},
    {10306,
     "Atención:\n"
     "El siguiente recibo tiene un IMPORTE no válido para incluirlo\n"
     "en el archivo Norma 19.  ¡No se incluirá!\n"
     "\n"
     "%s"},
    {10309, "Datos vacios o erroneos en el Número de Cuenta Corriente del recibo"},
    {10310,
     "El recibo no tiene valores para insertar en las 8 lineas que se generan automáticamente al facturar\n"
     "Este error puede ser producido por ser datos importados de una versión anterior del programa.\n"
     "Datos de la factura/recibo: \n"
     "%s"},
    {10311,
     "El Banco (Forma de Cobro) \"%s\"\n"
     "No tiene ningún recibo a cobrar.\n"
     "\n"
     "No se ha generado Archivo"},
    {10312, "Cantidad de recibos a cobrar: "},
    {10313, "&Recibo seleccionado"},
    {10314, "&Todos los recibos"},
    {10402,
     "ATENCIÓN:\n"
     "\n"
     "La ANULACIÓN de un archivo Norma 19 está pensada para casos\n"
     "especiales, no para el trabajo diario.\n"
     "\n"
     "La ANULACIÓN implica lo siguiente:\n"
     "Todos los recibos del archivo Norma 19 pasarán a \"PENDIENTES DE COBRO\"\n"
     "y el registro del archivo Norma 19 se borrará\n"
     "\n"
     "¿Continuar con el proceso?"},
    {10417, "&Todos"},
    {10429,
     "ATENCIÓN:\n"
     "\n"
     "La ANULACIÓN DE DEVOLUCIONES está pensada para casos\n"
     "especiales, no para el trabajo diario.\n"
     "Los recibos \"DEVUELTOS\" pasarán al estado de \"COBRADOS\"\n"
     "\n"
     "Esta acción puede provocar RECIBOS DUPLICADOS si antes\n"
     "no borra los recibos que se crearon automáticamente al\n"
     "hacer la devolución.\n"
     "\n"
     "¿Continuar con el proceso?"},
    {10444,
     "Este recibo está incluido en un archivo Norma 19.\n"
     "%s\n"
     "\n"
     "Para poder realizar esta operación es necesario que ninguno\n"
     "de los recibos seleccionados esté incluido en un archivo Norma 19\".\n"
     "\n"
     "¡OPERACIÓN ABORTADA!"},
    {10456,
     "No se ha configurado ningún informe a utilizar en la impresión de recibos.\n"
     "Para poder imprimir un recibo es necesario configurar dicho parámetro en el formulario de opciones del "
     "programa."},
};

// The nouns whose words the lite edition changes, by letter case.
const struct {
  // The same noun in the invoice and receipt wording, in one letter case; CountWord is
  // case-sensitive, so each case is counted apart.
  const char* invoice;
  const char* receipt;
} kNouns[] = {{"factura", "recibo"},   {"facturas", "recibos"}, {"Factura", "Recibo"},
              {"Facturas", "Recibos"}, {"FACTURA", "RECIBO"},   {"FACTURAS", "RECIBOS"}};

// Whole words only: "facturar", "facturado" and "Facturación" are not the noun.
int CountWord(const QString& text, const char* word) {
  // The lookarounds reject word characters and '/' on either side, so "facturar" and
  // "factura/recibo" are not counted. The Unicode option makes accented letters word characters.
  const QRegularExpression re(QStringLiteral("(?<![\\w/])%1(?![\\w/])").arg(QString::fromUtf8(word)),
                              QRegularExpression::UseUnicodePropertiesOption);
  int count = 0;
  // Counts matches without overlaps across the whole text.
  for (auto it = re.globalMatch(text); it.hasNext(); it.next()) ++count;
  return count;
}

// Returns the first slot with that number, or nullptr.
const TExeTranslateValue* Entry(std::span<const TExeTranslateValue> table, int number) {
  for (const TExeTranslateValue& e : table) {
    if (e.iNum == number) return &e;
  }
  return nullptr;
}

// Tabled numbers must match kLiteTexts exactly. Every other reworded entry must keep no invoice
// noun, and its receipt count per case must equal the full text's receipts plus invoices.
TEST(CatalogueTablesTest, TheLiteWordingFollowsTheReceiptsTableAndRule) {
  const auto full = ExeStringsTable();
  const auto lite = ExeStringsTableLite();
  QSet<int> tabled;
  for (const auto& t : kLiteTexts) {
    tabled.insert(t.number);
    const TExeTranslateValue* entry = Entry(lite, t.number);
    ASSERT_NE(entry, nullptr) << t.number;
    EXPECT_EQ(Text(entry->text), QString::fromUtf8(t.text)) << t.number;
  }
  // The rest of the reworded entries: every noun becomes the receipt in the same case,
  // and nothing feminine is left agreeing with it.
  const QRegularExpression feminine(
      QStringLiteral("(?<!\\w)((la|las|una|ninguna|esta|estas|todas)\\s+recibos?|recibos?\\s+(\\w+\\s+)?"
                     "(cobrada|devuelta|incluida|emitida|seleccionada)s?)(?!\\w)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  int checked = 0;
  for (const TExeTranslateValue& f : full) {
    const TExeTranslateValue* l = Entry(lite, f.iNum);
    if (f.iNum == 0 || tabled.contains(f.iNum) || Text(l->text) == Text(f.text)) continue;
    ++checked;
    const QString fullText = Text(f.text);
    const QString liteText = Text(l->text);
    for (const auto& noun : kNouns) {
      EXPECT_EQ(CountWord(liteText, noun.invoice), 0) << f.iNum << " " << noun.invoice;
      // For example, a full text with one "Factura" and no "Recibo" must give a lite text with
      // exactly one "Recibo".
      EXPECT_EQ(CountWord(liteText, noun.receipt),
                CountWord(fullText, noun.receipt) + CountWord(fullText, noun.invoice))
          << f.iNum << " " << noun.receipt;
    }
    EXPECT_FALSE(feminine.match(liteText).hasMatch())
        << f.iNum << ": " << feminine.match(liteText).captured().toStdString();
  }
  // The number of reworded entries that fall to the noun rule instead of kLiteTexts.
  EXPECT_EQ(checked, 50);
}

// Every message number that the system shows has a non-empty default in its table.
TEST(CatalogueTablesTest, EveryMessageNumberInUseHasAText) {
  // Each line of the file holds one message number. Numbers below 10000 are looked up in
  // TransArray and the others in ExeStringsTable.
  QFile file(TestDataDir() + QStringLiteral("/used_message_numbers.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
  int checked = 0;
  QStringList missing;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty()) continue;
    bool ok = false;
    const int number = line.toInt(&ok);
    ASSERT_TRUE(ok) << line.toStdString();
    ++checked;
    QString text;
    if (number < 10000) {
      for (const TTranslateiNum& e : TransArray()) {
        // Without a break, the last matching slot wins.
        if (e.iNum == number) text = Text(e.text);
      }
    } else {
      for (const TExeTranslateValue& e : ExeStringsTable()) {
        if (e.iNum == number) text = Text(e.text);
      }
    }
    // Misses are gathered so that one failure lists them all.
    if (text.isEmpty()) missing << line;
  }
  // A lower bound, so that a truncated or empty file cannot pass.
  EXPECT_GE(checked, 300);
  EXPECT_TRUE(missing.isEmpty()) << "without text: " << missing.join(QLatin1Char(' ')).toStdString();
}

// Texts with quotes, backslashes, line breaks and edge blanks survive as written.
TEST(CatalogueTablesTest, TextsKeepQuotesBackslashesAndBlanks) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {1004, "SOLO LECTURA"},
      {1201, "Error en \"GetIDsDelDBGrid\": Campo: %s"},
      {1430, "No se puede copiar el archivo %s\\%s en %s"},
      {1861, "Atención:\n\nLos cambios realizados tendrán efecto la\npróxima vez que inicie la aplicación."},
      {10312, "Cantidad de Recibos a cobrar (Una factura = Un recibo): "},
      {10423, " - Sin Serie"},
      {10452, "\n\nRealizado en 1 Factura"},
  };
  for (const auto& c : cases) {
    QString text;
    for (const TTranslateiNum& e : TransArray()) {
      if (e.iNum == c.number) text = Text(e.text);
    }
    // Both tables are searched, and the one holding the number sets the text.
    for (const TExeTranslateValue& e : ExeStringsTable()) {
      if (e.iNum == c.number) text = Text(e.text);
    }
    EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.number;
  }
}

}  // namespace
