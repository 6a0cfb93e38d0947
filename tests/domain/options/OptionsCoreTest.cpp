// The options without their window: the parameters declared with their defaults,
// what opening reads and "Aceptar" writes, the enabling rule and the SEPA preview.
#include <gtest/gtest.h>

#include "domain/options/OptionParameters.h"
#include "domain/options/OptionsCore.h"
#include "platform/core/Variants.h"
#include "shell/parameters/TParametrosApp.h"
#include "tests/domain/RulesFixture.h"

namespace {

// Fixture on RulesFixture whose helpers read and write the option parameters straight through
// ParametrosApp on the fixture's db, bypassing OptionsCore, so tests can plant values for Read and
// inspect what Write left behind.
class OptionsCoreTest : public RulesFixture {
protected:
  // Every option parameter's stored value, in declaration order.
  QStringList Stored() {
    QStringList values;
    // Each value is turned into text with Var::ToString, so lists compare equal whatever variant
    // type was stored; the positions follow OptionParameters(), which is what the indices 21 and
    // 22 below rely on.
    for (const TOptionParameter& p : OptionParameters())
      values << Var::ToString(ParametrosApp(db).GetValue(QString::fromLatin1(p.name)));
    return values;
  }
  void Set(const char* name, const QVariant& value) {
    // Writes before or after a Read are both possible; a Read after this call sees the planted
    // value.
    ParametrosApp(db).SetValue(QString::fromLatin1(name), value);
  }
};

TEST_F(OptionsCoreTest, OpeningDeclaresTheParametersWithTheirDefaults) {
  const TOptions o = OptionsCore::Read(db);
  // The count of 23 fixes the length of the lists built by Stored, so index 22 is the last
  // declared parameter.
  ASSERT_EQ(OptionParameters().size(), 23u);
  // Exactly one row for this description shows that declaring the parameters on opening does not
  // add a duplicate row.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T99ParametrosAplicacion WHERE DescrParametroT99 = "
                                  "'Tipo generación Norma 19'"))
                .toInt(),
            1);
  EXPECT_EQ(o.siguienteCodAlumno, QStringLiteral("1"));
  EXPECT_EQ(o.formatoFactura, -1);
  EXPECT_TRUE(o.numerarFacturas && o.evitarDuplicadosFechaFactura && o.evitarDuplicadosConceptos);
  EXPECT_FALSE(o.agruparPorAlumno || o.permitirCrearFacturasManualmente);
  EXPECT_EQ(o.nLineasCabecera, 2);
  EXPECT_EQ(o.nLineasPie, 1);
  // Each default layout line is padded to a width of 80 characters, while the second footer line
  // stays empty.
  for (const QString& line : {o.linea1Cab, o.linea2Cab, o.linea3Cab, o.lineaCuerpo, o.linea1Pie})
    EXPECT_EQ(line.size(), 80) << line.toStdString();
  EXPECT_EQ(o.linea1Cab.indexOf(QStringLiteral("CONCEPTO")), 32);
  EXPECT_TRUE(o.linea2Pie.isEmpty());
  EXPECT_EQ(o.conceptoSepa, QStringLiteral("{concepto}"));
  EXPECT_EQ(o.formatoN19, 1);
  EXPECT_EQ(o.versionCuaderno, 0);
  // A second declaration keeps the values.
  Set("NuevoCodigoAlumno", 57);
  EXPECT_EQ(OptionsCore::Read(db).siguienteCodAlumno, QStringLiteral("57"));
}

// Plants non-default values, then round-trips Read into Write and expects every stored value back
// unchanged except the two Norma 19 parameters.
TEST_F(OptionsCoreTest, AcceptingWithoutChangesRewritesTheSameValuesButTheNorma19Texts) {
  OptionsCore::Read(db);
  Set("NuevoCodigoAlumno", 12);
  Set("PermitirCrearFactManualmente", true);
  Set("GR_D_Linea2Pie", QStringLiteral("Gracias"));
  Set("GR_D_ConceptoSepa", QStringLiteral("[{fra_numero_factura}] {concepto}"));
  Set("DefaultFormatoFactura", 30001);
  const QStringList before = Stored();
  // Each pass plants a format and a version, then round-trips; "n19sepa" comes back as "N19SEPA",
  // any other format such as "otro" as "ANTIGUO", and the planted "19999" is replaced by "19154".
  for (const char* format : {"n19sepa", "otro"}) {
    SCOPED_TRACE(format);
    Set("N19_Formato", QString::fromLatin1(format));
    Set("N19_VersionCuaderno", QStringLiteral("19999"));
    OptionsCore::Write(db, OptionsCore::Read(db));
    QStringList expected = before;
    // Positions 21 and 22 are the last two of the 23 declared parameters, the ones the loop
    // plants; every other position must equal the snapshot taken before the loop.
    expected[21] = QString::fromLatin1(format) == QLatin1String("otro") ? QStringLiteral("ANTIGUO")
                                                                        : QStringLiteral("N19SEPA");
    expected[22] = QStringLiteral("19154");
    EXPECT_EQ(Stored(), expected);
  }
}

// A non-integer student code makes Write throw, and agruparPorAlumno, also changed, is not stored
// either: the failure comes before anything reaches the parameters.
TEST_F(OptionsCoreTest, AStudentCodeThatIsNoIntegerWritesNothing) {
  TOptions o = OptionsCore::Read(db);
  o.siguienteCodAlumno = QStringLiteral("doce");
  o.agruparPorAlumno = true;
  const QStringList before = Stored();
  EXPECT_ANY_THROW(OptionsCore::Write(db, o));
  EXPECT_EQ(Stored(), before);
}

TEST_F(OptionsCoreTest, TheLineCountsEnableTheirEditsButEveryTextIsSaved) {
  struct Case {
    int header, footer;
    bool collectNumbers;
    TEnabling expected;
  };
  // Traced: {1,2,true} enables only the first header line, both footer lines and the collection
  // date; {3,1,false} enables all three header lines and only the first footer line; zero counts
  // enable nothing.
  const Case cases[] = {
      {0, 0, false, {false, false, false, false, false, false}},
      {1, 2, true, {true, false, false, true, true, true}},
      {3, 1, false, {true, true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    const TEnabling h = OptionsCore::Enabling(c.header, c.footer, c.collectNumbers);
    // The six flags are compared as one list, so a mismatch prints them all together with the two
    // counts of the failing case.
    EXPECT_EQ(QList<bool>(
                  {h.linea1Cab, h.linea2Cab, h.linea3Cab, h.linea1Pie, h.linea2Pie, h.fechaFacturaAlCobrar}),
              QList<bool>({c.expected.linea1Cab, c.expected.linea2Cab, c.expected.linea3Cab,
                           c.expected.linea1Pie, c.expected.linea2Pie, c.expected.fechaFacturaAlCobrar}))
        << c.header << c.footer;
  }
  // With a header count of 1 the second and third header lines are disabled, yet Write still
  // stores their texts next to the count.
  TOptions o = OptionsCore::Read(db);
  o.nLineasCabecera = 1;
  o.linea2Cab = QStringLiteral("segunda");
  o.linea3Cab = QStringLiteral("tercera");
  OptionsCore::Write(db, o);
  EXPECT_EQ(ParametrosApp(db).GetInteger(QStringLiteral("GR_D_NLineasCabecera"), -1), 1);
  EXPECT_EQ(ParametrosApp(db).GetString(QStringLiteral("GR_D_Linea2Cabecera"), QString()),
            QStringLiteral("segunda"));
  EXPECT_EQ(ParametrosApp(db).GetString(QStringLiteral("GR_D_Linea3Cabecera"), QString()),
            QStringLiteral("tercera"));
}

TEST_F(OptionsCoreTest, ThePreviewUsesTheSampleValuesAndTheMemoStaysOnOneLine) {
  // The field list holds 20 placeholders, with the invoice number first.
  EXPECT_EQ(OptionsCore::SepaFields().size(), 20);
  EXPECT_EQ(OptionsCore::SepaFields().front(), QStringLiteral("{fra_numero_factura}"));
  // Each placeholder is replaced by its sample value; the square brackets around {concepto} do not
  // appear in the result.
  EXPECT_EQ(OptionsCore::SepaConceptExample(
                QStringLiteral("Fra {fra_numero_factura} [{concepto}] {porcentaje_descuento}")),
            QStringLiteral("Fra 999 CONCEPTO 20%"));
  EXPECT_EQ(OptionsCore::SepaConceptExample(QStringLiteral("{nombre_alumno} {numero_matricula}")),
            QString::fromUtf8("ALUMNO Nº MATRÍCULA"));
  // Carriage return, line feed and tab are refused for the memo, while backspace, letters and
  // spaces are accepted.
  for (const QChar c : {QChar(13), QChar(10), QChar(9)}) EXPECT_FALSE(OptionsCore::AdmiteCaracter(c));
  for (const QChar c : {QChar(8), QChar(u'a'), QChar(u' ')}) EXPECT_TRUE(OptionsCore::AdmiteCaracter(c));
}

// The same kind of non-integer code made Write throw above; with the database closed Write returns
// without throwing, so the connection is checked before the code is validated.
TEST_F(OptionsCoreTest, WithoutAConnectedDatabaseAcceptingWritesNothing) {
  TOptions o = OptionsCore::Read(db);
  o.siguienteCodAlumno = QStringLiteral("no importa");
  db.Close();
  EXPECT_NO_THROW(OptionsCore::Write(db, o));
}

}  // namespace
