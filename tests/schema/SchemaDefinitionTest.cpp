/*
 * Checks SchemaDefinition in memory, with no database. It tests the caption list of each edition,
 * case-insensitive lookup of tables and fields, the naming rule every table and field keeps, the
 * SQL declaration each field produces, and the content and order of DdlStatements. kFullCaptions
 * holds the captions both editions share. kFullOnlyCaptions begins with a newline, so the full
 * list is the plain concatenation of the two.
 */
#include "schema/SchemaDefinition.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>

namespace {

// One "table=caption" line per table, separated by newlines with none at the end; both editions
// share these lines.
const char* const kFullCaptions =
    "T01Alumnos=Alumnos\nT02Matriculas=Matrículas\nT03Cursos=Cursos\nT04Profesores=Profesores\nT05Grupos="
    "Grupos\n"
    "T07TarifasPrecios=Tarifas de precios\nT14ConceptosMatricula=Conceptos de matrícula\n"
    "T15FacturasCab=Cabecera de las facturas\nT16FacturasCue=Cuerpo de las facturas\nT17FormasCobro=Formas "
    "de "
    "cobro\nT18Series=Series de facturas\nT20Centros=Centros\nT22TiposIva=Tipos de IVA";
// The leading newline joins these lines to the shared list without a separator of their own.
const char* const kFullOnlyCaptions =
    "\nT11Incidencias=Incidencias\nT12TipoIncidencias=Tipos de incidencias\n"
    "T27LiquidacionesCab=Cabecera de las liquidaciones\nT28LiquidacionesCue=Cuerpo de las liquidaciones\n"
    "T24BoletinesNotas=Boletines de notas\nT23FormatosBoletinesNotas=Formato de los boletines de notas\n"
    "T25NotasBoletin=Notas de los boletines\nT26FaltasAsistencia=Faltas de asistencia";

// Converts the UTF-8 literals, which include accented captions, into QString.
QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TEST(SchemaDefinition, CaptionListsOfBothEditions) {
  // The Full list is the shared captions followed by the full-only ones.
  EXPECT_EQ(SchemaDefinition::CaptionList(SchemaEdition::Full), U(kFullCaptions) + U(kFullOnlyCaptions));
  // Lite gets only the shared captions, with no trailing newline.
  EXPECT_EQ(SchemaDefinition::CaptionList(SchemaEdition::Lite), U(kFullCaptions));
}

TEST(SchemaDefinition, LookupsIgnoreCase) {
  struct Case {
    const char* field;
    const char* table;  // nullptr: unknown
    const char* storedName;
  };
  // Each case gives a spelling to look up, the table that owns the field, and the spelling stored
  // in the definition, which lookups must return.
  const Case cases[] = {
      {"NifTitularCuentaT02", "T02Matriculas", "NIFTitularCuentaT02"},
      {"idalumnot01", "T01Alumnos", "IDAlumnoT01"},
      {"LINEA08T15", "T15FacturasCab", "Linea08T15"},
      {"SabadoTHFT05", "T05Grupos", "SabadoTHFT05"},
      {"ValorOLET99", "T99ParametrosAplicacion", "ValorOLET99"},
      {"MasterFileName", "TZULVersionInfo", "MasterFileName"},
      {"PrefijoConsultas", "TZULImportVersions", "PrefijoConsultas"},
      {"ValoresConcXT24", nullptr, nullptr},
      {"NombreT06", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const TableDef* table = SchemaDefinition::TableOfField(U(c.field));
    const FieldDef* field = SchemaDefinition::FindField(U(c.field));
    if (!c.table) {
      EXPECT_EQ(table, nullptr);
      EXPECT_EQ(field, nullptr);
      continue;
    }
    ASSERT_NE(table, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(table->name, U(c.table));
    EXPECT_EQ(field->name, U(c.storedName));
    // Looking up the upper-cased table name returns the same TableDef object, not a copy.
    EXPECT_EQ(SchemaDefinition::FindTable(U(c.table).toUpper()), table);
  }
  EXPECT_EQ(SchemaDefinition::FindTable(QStringLiteral("T06Aulas")), nullptr);
}

// The naming rule that the dialect and the rules rely on: a field's suffix names its
// table, each numbered table has its key, and references point at existing tables.
TEST(SchemaDefinition, FieldsFollowTheNamingRule) {
  // Numbered tables are a 'T', two digits, then letters; the digits become each field's required
  // suffix.
  const QRegularExpression tableName(QStringLiteral("^T(\\d\\d)[A-Za-z]+$"));
  QSet<QString> seen;
  for (const TableDef& table : SchemaDefinition::Tables()) {
    SCOPED_TRACE(table.name.toStdString());
    const QRegularExpressionMatch match = tableName.match(table.name);
    if (!match.hasMatch()) {
      // Only TZUL tables may break the numbering, and they have no key field.
      EXPECT_TRUE(table.name.startsWith(QStringLiteral("TZUL")));
      EXPECT_TRUE(table.keyField.isEmpty());
      continue;
    }
    // For T01Alumnos the suffix is "T01", so every field must end with it.
    const QString suffix = QLatin1Char('T') + match.captured(1);
    const FieldDef* key = table.FindField(table.keyField);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->kind, FieldKind::Key);
    // The key must be the first field listed.
    EXPECT_EQ(&table.fields.front(), key);
    for (const FieldDef& field : table.fields) {
      SCOPED_TRACE(field.name.toStdString());
      EXPECT_TRUE(field.name.endsWith(suffix));
      // Field names are unique across all tables, ignoring case, so FindField can resolve a bare
      // field name.
      EXPECT_FALSE(seen.contains(field.name.toLower())) << "field name used twice";
      seen.insert(field.name.toLower());
      EXPECT_EQ(field.kind == FieldKind::Key, &field == key);
      // A width greater than 0 is set exactly for Text fields.
      EXPECT_EQ(field.kind == FieldKind::Text, field.width > 0);
      if (field.kind == FieldKind::Reference || field.kind == FieldKind::Key) {
        // Key and Reference fields start with "ID" and carry no default.
        EXPECT_TRUE(field.name.startsWith(QStringLiteral("ID")));
        EXPECT_TRUE(field.defaultSql.isEmpty());
      }
      if (!field.references.isEmpty()) {
        // Every reference must name a table the definition has.
        EXPECT_NE(SchemaDefinition::FindTable(field.references), nullptr);
      }
    }
  }
}

TEST(SchemaDefinition, ColumnDeclarations) {
  struct Case {
    const char* field;
    const char* declaration;
  };
  // Keys become INTEGER PRIMARY KEY AUTOINCREMENT, while references and numbers become INTEGER.
  // Texts become VARCHAR(width) with JETNOCASE collation, and booleans get NOT NULL plus a
  // default. Currency, date and time types are followed by REAL, and defaults come last.
  const Case cases[] = {
      {"IDAlumnoT01", "INTEGER PRIMARY KEY AUTOINCREMENT"},
      {"IDCentroT01", "INTEGER"},
      {"IDNorma19T15", "INTEGER"},
      {"CodigoT01", "INTEGER"},
      {"NumeroT15", "INTEGER"},
      {"NOrdenT14", "INTEGER DEFAULT 0"},
      {"NSiguienteFacturaT18", "INTEGER DEFAULT 1"},
      {"NombreT01", "VARCHAR(255) COLLATE JETNOCASE"},
      {"DescripcionT03", "VARCHAR(50) COLLATE JETNOCASE"},
      {"NombreT05", "VARCHAR(50) COLLATE JETNOCASE"},
      {"ConceptoT14", "VARCHAR(80) COLLATE JETNOCASE"},
      {"Linea01T15", "VARCHAR(80) COLLATE JETNOCASE"},
      {"Linea08T15", "VARCHAR(80) COLLATE JETNOCASE"},
      {"ConceptoSEPAT15", "VARCHAR(140) COLLATE JETNOCASE"},
      {"AgenciaT17", "VARCHAR(4) COLLATE JETNOCASE"},
      {"OficinaT17", "VARCHAR(4) COLLATE JETNOCASE"},
      {"DescrLiquidacionT27", "VARCHAR(50) COLLATE JETNOCASE"},
      {"AcreedorPaisT17", "VARCHAR(255) COLLATE JETNOCASE DEFAULT 'España'"},
      {"ComentariosT01", "LONGTEXT COLLATE JETNOCASE"},
      {"CobradaT15", "BOOLEAN NOT NULL DEFAULT 0"},
      {"ActivoT01", "BOOLEAN NOT NULL DEFAULT 1"},
      {"ImporteTotalT15", "CURRENCY REAL DEFAULT 0"},
      {"UnidadesT14", "CURRENCY REAL DEFAULT 1"},
      {"UnidadesT16", "CURRENCY REAL DEFAULT 1"},
      {"TPCIva1T15", "CURRENCY REAL"},
      {"TPCIvaT14", "CURRENCY REAL"},
      {"TotalHorasT03", "CURRENCY REAL DEFAULT 0"},
      {"DiaHoraT11", "DATETIME REAL"},
      {"FechaT15", "DATE REAL"},
      {"InicioCursoT03", "DATE REAL"},
      {"LunesMHIT05", "TIME REAL"},
      {"ValorOLET99", "BLOB"},
  };
  for (const Case& c : cases) {
    const FieldDef* field = SchemaDefinition::FindField(U(c.field));
    ASSERT_NE(field, nullptr) << c.field;
    EXPECT_EQ(SchemaDefinition::ColumnDeclaration(*field), U(c.declaration)) << c.field;
  }
}

TEST(SchemaDefinition, IndexesReferencesAndSearchedFields) {
  const QStringList statements = SchemaDefinition::DdlStatements();
  // has matches whole statements exactly, not substrings.
  const auto has = [&](const char* statement) { return statements.contains(U(statement)); };
  EXPECT_TRUE(has("CREATE INDEX IF NOT EXISTS ix_T01Alumnos_IDCentroT01 ON T01Alumnos (IDCentroT01)"));
  EXPECT_TRUE(has("CREATE INDEX IF NOT EXISTS ix_T01Alumnos_CodigoT01 ON T01Alumnos (CodigoT01)"));
  EXPECT_TRUE(
      has("CREATE INDEX IF NOT EXISTS ix_T01Alumnos_ApellidosT01_NombreT01 ON T01Alumnos (ApellidosT01, "
          "NombreT01)"));
  EXPECT_TRUE(
      has("CREATE INDEX IF NOT EXISTS ix_T16FacturasCue_IDConceptoMatriculaT16 ON T16FacturasCue "
          "(IDConceptoMatriculaT16)"));
  EXPECT_TRUE(
      has("CREATE INDEX IF NOT EXISTS ix_T99ParametrosAplicacion_NombreParametroT99 ON "
          "T99ParametrosAplicacion (NombreParametroT99)"));
  // No statement declares a REFERENCES clause, even though fields name the tables they refer to.
  EXPECT_FALSE(statements.join(QLatin1Char('\n')).contains(QStringLiteral("REFERENCES")));
  // Every table comes before the first index.
  const int tables = static_cast<int>(SchemaDefinition::Tables().size());
  // For example, with N tables, statements 0 to N-1 must be CREATE TABLE and no later statement
  // may be.
  for (int i = 0; i < statements.size(); ++i) {
    EXPECT_EQ(statements[i].startsWith(QStringLiteral("CREATE TABLE ")), i < tables) << i;
  }
}
