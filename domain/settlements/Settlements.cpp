/*
 * Builds a centre's settlement in one transaction. GeneraLiquidacion refuses a reversed period,
 * then either takes an existing header or creates one through NuevaCabecera, which numbers it
 * after the centre's highest and copies the centre's data into it. It then reads per-course
 * enrolment counts from ConteoSQL and writes one line per course with any active enrolment.
 * TotalLiquidacion rewrites the header's amount as the sum of all its lines, so it runs after the
 * lines are written and before the commit.
 */
#include "domain/settlements/Settlements.h"

#include <QStringList>
#include <QVariantList>

#include "domain/dispatch/ExactAmount.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace Settlements {

namespace {

QString Key(int id) { return QString::number(id); }

// Every query here is read-only and is returned already opened, ready for the First/Eof loops.
std::unique_ptr<TSQLDataSet> Read(TDataBaseZUL& db, const QString& sql) {
  auto rows = db.GetTSQLDataSet(sql, nullptr, TOpenMode::ReadOnly);
  rows->Open();
  return rows;
}

// A new header with the centre's data copied; returns its key.
int NuevaCabecera(TDataBaseZUL& db, int centro, TDateTime fecha, const QString& descripcion) {
  // The new number is one past the highest this centre already has; numbering is per centre, so
  // two centres can each have a settlement 1.
  const QVariant last = Read(db, QStringLiteral("SELECT Max(NLiquidacionT27) AS MaxNumero FROM "
                                                "T27LiquidacionesCab\nWHERE IDCentroT27=") +
                                     Key(centro))
                            ->Fields(0)
                            .Value();
  const int numero = VarAEnter(last) + 1;
  const auto centre = Read(db, QStringLiteral("SELECT * FROM T20Centros\nWHERE IDCentroT20=") + Key(centro));
  // This is thrown inside GeneraLiquidacion's transaction, so no header is written for a missing
  // centre.
  if (centre->IsEmpty())
    throw Exception(QStringLiteral("No existe ningún centro con IDCentro: ") + Key(centro));
  QStringList fields = {QStringLiteral("IDCentroT27"), QStringLiteral("NLiquidacionT27"),
                        QStringLiteral("FechaLiquidacionT27"), QStringLiteral("DescrLiquidacionT27")};
  // The date keeps only its day part, and the description is cut to its first 50 characters.
  QVariantList values = {centro, numero, DayDate::DateOf(fecha), descripcion.left(50)};
  // Each pair is a header column and the centre column it is filled from, so the header keeps its
  // own copy of these centre values as they stood when it was created.
  static const char* const copied[][2] = {{"CodigoT27", "CodigoCentroT20"},
                                          {"NombreT27", "NombreCentroT20"},
                                          {"DireccionT27", "DireccionT20"},
                                          {"CPT27", "CPT20"},
                                          {"PoblacionT27", "PoblacionT20"},
                                          {"ProvinciaT27", "ProvinciaT20"},
                                          {"Telf1T27", "Telf1T20"},
                                          {"Telf2T27", "Telf2T20"},
                                          {"FaxT27", "FaxT20"},
                                          {"EMailT27", "EMailT20"},
                                          {"CIFT27", "CIFT20"}};
  for (const auto& pair : copied) {
    fields << QString::fromLatin1(pair[0]);
    values << centre->FieldByName(QString::fromLatin1(pair[1])).Value();
  }
  fields << QStringLiteral("ImporteLiquidadoT27") << QStringLiteral("ComentariosT27");
  // The amount starts at zero and is set by TotalLiquidacion once the lines exist; the comments
  // stay null.
  values << QVariant::fromValue(Currency()) << QVariant();
  return VarAEnter(CreaRegistreAmbID(db, QStringLiteral("T27LiquidacionesCab"),
                                     QStringLiteral("IDLiquidacionCabT27"), fields, values));
}

// The enrolments of each course of the centre active on `final`.
QString ConteoSQL(TDataBaseZUL& db, int centro, TDateTime final, TDateTime inicial) {
  // Both dates go into the SQL text as their numeric value, through ValorSQL.
  const QString f = ValorSQL(db, QVariant(static_cast<double>(final)));
  const QString i = ValorSQL(db, QVariant(static_cast<double>(inicial)));
  // NAltas counts enrolments begun by the end date and not ended by it. With final on 31 March, an
  // enrolment ending 31 March is not counted, but one ending 1 April is. The LEFT JOINs keep
  // courses without groups or enrolments, and for those NAltas comes out 0.
  return QStringLiteral("SELECT CodigoT03,DescripcionT03,ImporteColabT03,Sum(IIF(FechaAltaT02<=") + f +
         QStringLiteral(" AND (IsNull(FechaBajaT02) OR FechaBajaT02>") + f +
         QStringLiteral("),1,0)) AS NAltas,Sum(IIF(FechaBajaT02>=") + i +
         QStringLiteral(" AND FechaBajaT02<=") + f +
         QStringLiteral(
             ",-1,0)) AS NBajas FROM (T03Cursos LEFT JOIN T05Grupos ON T03Cursos.IDCursoT03 = "
             "T05Grupos.IDCursoT05) LEFT JOIN T02Matriculas ON T05Grupos.IDGrupoT05 = "
             "T02Matriculas.IDGrupoT02 WHERE IDCentroT03=") +
         Key(centro) + QStringLiteral(" GROUP BY IDCursoT03,CodigoT03,DescripcionT03,ImporteColabT03");
}

}  // namespace

QString ReversedPeriodMessage() { return QStringLiteral("La fecha inicial es posterior a la fecha final"); }

// Rounds twice, first the product to four decimals and then to cents: price 12.345 by 3 units
// gives 37.035, which becomes 37.04.
Currency ImporteLinea(Currency precio, Currency unidades) {
  return ExactAmount((ExactAmount(precio) * unidades).Round4()).Round2();
}

void TotalLiquidacion(TDataBaseZUL& db, int id) {
  // The total starts at zero, so a settlement without lines gets a total of 0.
  Currency total;
  const auto lines =
      Read(db, QStringLiteral("SELECT ImporteLineaT28 FROM T28LiquidacionesCue WHERE IDLiquidacionCabT28=") +
                   Key(id));
  for (lines->First(); !lines->Eof(); lines->Next()) total += lines->Fields(0).AsCurrency();
  // The header's amount is replaced, not added to, so calling this again after the lines change
  // gives the current sum.
  ModificaRegistres(db, QStringLiteral("T27LiquidacionesCab"),
                    QStringLiteral("ImporteLiquidadoT27=") + ValorSQL(db, QVariant::fromValue(total)),
                    QStringLiteral("IDLiquidacionCabT27=") + Key(id));
}

int GeneraLiquidacion(TDataBaseZUL& db, int centro, int cabecera, TDateTime final, TDateTime inicial,
                      TDateTime fecha, const QString& prefijo, const QString& descripcion) {
  // Checked before the transaction opens, so a reversed period touches nothing.
  if (inicial > final) throw Exception(ReversedPeriodMessage());
  TTransaction transaction(db);
  // A key below 1 asks for a new header. Any other key is taken as an existing settlement whose
  // lines are added to, and its total then covers the old and new lines alike.
  const int id = cabecera < 1 ? NuevaCabecera(db, centro, fecha, descripcion) : cabecera;
  const auto courses = Read(db, ConteoSQL(db, centro, final, inicial));
  for (courses->First(); !courses->Eof(); courses->Next()) {
    const int altas = courses->FieldByName(QStringLiteral("NAltas")).AsInteger();
    // Courses with no active enrolment get no line.
    if (altas == 0) continue;
    const Currency precio = courses->FieldByName(QStringLiteral("ImporteColabT03")).AsCurrency();
    // Units are stored as a currency value, and the line amount is price times enrolments rounded
    // to two decimals: a price of 12.50 with 4 enrolments gives 50.00.
    CreaRegistre(db, QStringLiteral("T28LiquidacionesCue"),
                 {QStringLiteral("IDLiquidacionCabT28"), QStringLiteral("CodigoT28"),
                  QStringLiteral("DescripcionT28"), QStringLiteral("PrecioUnitarioT28"),
                  QStringLiteral("UnidadesT28"), QStringLiteral("ImporteLineaT28")},
                 {id, courses->FieldByName(QStringLiteral("CodigoT03")).Value(),
                  prefijo + courses->FieldByName(QStringLiteral("DescripcionT03")).AsString(),
                  QVariant::fromValue(precio), QVariant::fromValue(Currency::FromInt(altas)),
                  QVariant::fromValue((precio * altas).Rounded(2))});
  }
  // Runs in the same transaction, so the total is committed together with the lines.
  TotalLiquidacion(db, id);
  transaction.Commit();
  return id;
}

}  // namespace Settlements
