/*
 * Carries out the collection, return and cancellation actions on one invoice header in
 * T15FacturasCab. Each public action reads the header by key through ReadInvoice and checks its
 * flags or EstadoFactura. It then writes a single assignment list with UpdateInvoice and records
 * an automatic incident. A return also inserts a new header that copies the original with its
 * payment and status fields reset, copies the original's T16 lines onto the new key and, outside
 * the lite edition, copies its T11 incidents. DescripcionFactura stands apart: it only formats a
 * label from the fields of a record.
 */
#include "domain/invoices/InvoiceActions.h"

#include <QStringList>
#include <QVariantList>

#include "domain/dispatch/RulesEdition.h"
#include "domain/invoices/InvoiceNumbering.h"
#include "domain/invoices/InvoiceState.h"
#include "domain/records/Incidents.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/CurrencyFormat.h"

namespace InvoiceActions {

namespace {

// The key condition every read and update starts from; for example factura 42 gives
// "IDFacturaCabT15=42". Extra conditions are appended after it.
QString KeyCondition(int factura) { return QStringLiteral("IDFacturaCabT15=") + QString::number(factura); }

// The invoice's header; raises 10407 when there is none.
std::unique_ptr<TSQLDataSet> ReadInvoice(TDataBaseZUL& db, int factura) {
  // The query is read-only. The caller owns the dataset and keeps reading its fields after later
  // updates; CopyReturnedInvoice reads from it.
  auto header =
      db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab\nWHERE ") + KeyCondition(factura),
                        nullptr, TOpenMode::ReadOnly);
  header->Open();
  // An empty result is the only check for a missing invoice; the message 10407 is formatted with
  // the key.
  if (header->IsEmpty()) throw Exception(ccExeTranslateFmt(10407, {factura}));
  return header;
}

// extraCondition is concatenated right after the key condition with no separator, so it must start
// with its own " AND ...", as in AnulaCobro.
void UpdateInvoice(TDataBaseZUL& db, int factura, const QString& assignments,
                   const QString& extraCondition = QString()) {
  ModificaRegistres(db, QStringLiteral("T15FacturasCab"), assignments,
                    KeyCondition(factura) + extraCondition);
}

// The result starts with a comma, so it can only be appended to a list that already holds an
// assignment. CobraFactura's base list always does. ValorSQL renders the value as a literal for
// this database.
QString Assignment(TDataBaseZUL& db, const char* field, const QVariant& value) {
  return QLatin1Char(',') + QString::fromLatin1(field) + QLatin1Char('=') + ValorSQL(db, value);
}

// Keeps the order of the literals, which the copy relies on.
QStringList Names(std::initializer_list<const char*> fields) {
  QStringList list;
  for (const char* field : fields) list << QString::fromLatin1(field);
  return list;
}

// The copy's header fields, in the order they are written.
const QStringList& CopiedHeaderFields() {
  // CreaRegistre pairs names and values by position, and CopyReturnedInvoice builds its values by
  // walking this same list, so both always agree. The key IDFacturaCabT15 is not in the list, so
  // the inserted copy gets a new key.
  static const QStringList fields = Names({"BaseImponible1T15",
                                           "BaseImponible2T15",
                                           "BaseImponible3T15",
                                           "IBANT15",
                                           "BICT15",
                                           "NIFTitularCuentaT15",
                                           "ReferenciaMandatoT15",
                                           "FechaMandatoT15",
                                           "TipoPagoT15",
                                           "CCCNombreTitularT15",
                                           "ConceptoSEPAT15",
                                           "CobradaT15",
                                           "CodigoAlumnoT15",
                                           "ComentariosT15",
                                           "CPT15",
                                           "DireccionT15",
                                           "FechaCobroT15",
                                           "FechaDevolucionT15",
                                           "DevueltaT15",
                                           "PteRevisarT15",
                                           "FechaT15",
                                           "IDAlumnoT15",
                                           "IDCentroT15",
                                           "IDFormaCobroT15",
                                           "IDNorma19T15",
                                           "IDSerieT15",
                                           "ImporteArticulosT15",
                                           "ImporteBasesImponiblesT15",
                                           "ImporteDescuentosT15",
                                           "ImporteIva1T15",
                                           "ImporteIva2T15",
                                           "ImporteIva3T15",
                                           "ImporteIvasT15",
                                           "ImporteTotalT15",
                                           "NIFT15",
                                           "NombreT15",
                                           "Norma19CodDevT15",
                                           "Norma19CodMotivoDevT15",
                                           "Norma19RefClienteT15",
                                           "Norma19RefInternaT15",
                                           "NumeroT15",
                                           "PoblacionT15",
                                           "ProvinciaT15",
                                           "SerieT15",
                                           "TPCIva1T15",
                                           "TPCIva2T15",
                                           "TPCIva3T15",
                                           "Linea01T15",
                                           "Linea02T15",
                                           "Linea03T15",
                                           "Linea04T15",
                                           "Linea05T15",
                                           "Linea06T15",
                                           "Linea07T15",
                                           "Linea08T15"});
  return fields;
}

// The line key IDFacturaCueT16 is absent, so each copied line gets a new key. IDFacturaCabT16 is
// present so that it can be pointed at the copy.
const QStringList& CopiedLineFields() {
  static const QStringList fields = Names({"BaseImponibleT16",
                                           "CodConceptoT16",
                                           "CodigoCentroT16",
                                           "CodigoCursoT16",
                                           "CodigoGrupoT16",
                                           "DescConceptoT16",
                                           "DescrCursoT16",
                                           "DescrGrupoT16",
                                           "IDConceptoMatriculaT16",
                                           "IDFacturaCabT16",
                                           "IDMatriculaT16",
                                           "ImporteBaseT16",
                                           "ImporteIvaIncluidoT16",
                                           "NMatriculaT16",
                                           "NombreAlumnoT16",
                                           "NombreCentroT16",
                                           "NOrdenT16",
                                           "TPCDtoT16",
                                           "TPCIvaT16",
                                           "UnidadesT16",
                                           "NMesFacturadoT16",
                                           "AnyoFacturadoT16"});
  return fields;
}

// The pending copy of a returned invoice: its header, then its lines, then its incidents.
int CopyReturnedInvoice(TDataBaseZUL& db, TSQLDataSet& original, int factura, const QString& motivo,
                        TDateTime fecha) {
  // Every field not reset below is taken from the original, including NumeroT15 and SerieT15, so
  // the copy keeps the original's number and series.
  QVariantList values;
  for (const QString& field : CopiedHeaderFields()) {
    // The payment type and direct-debit file are cleared, and the copy is neither collected nor
    // returned but is marked for review. Its return date is fecha, and its reason code is motivo,
    // or null when empty. The reason code is set whether or not the original was in a direct-debit
    // file.
    if (field == QLatin1String("TipoPagoT15") || field == QLatin1String("IDNorma19T15"))
      values << Var::Null();
    else if (field == QLatin1String("CobradaT15") || field == QLatin1String("DevueltaT15"))
      values << false;
    else if (field == QLatin1String("PteRevisarT15"))
      values << true;
    else if (field == QLatin1String("FechaDevolucionT15"))
      values << Var::FromDate(fecha);
    else if (field == QLatin1String("Norma19CodMotivoDevT15"))
      values << (motivo.isEmpty() ? Var::Null() : QVariant(motivo));
    else
      values << original.FieldByName(field).Value();
  }
  // This inserts exactly one header, whose values are all in place before any line is copied.
  CreaRegistre(db, QStringLiteral("T15FacturasCab"), CopiedHeaderFields(), values);
  // The highest key in the table is taken as the copy's key. This holds as long as the insert just
  // made received the highest key.
  const int copy =
      VarAEnter(MaximValor(db, QStringLiteral("T15FacturasCab"), QStringLiteral("IDFacturaCabT15")));

  // The original's lines are read in key order, so the copies are inserted in the same order.
  auto lines = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T16FacturasCue WHERE IDFacturaCabT16=") +
                                     QString::number(factura) + QStringLiteral("\nORDER BY IDFacturaCueT16"),
                                 nullptr, TOpenMode::ReadOnly);
  lines->Open();
  // An invoice with no lines gives a copy with a header only.
  for (lines->First(); !lines->Eof(); lines->Next()) {
    QVariantList lineValues;
    for (const QString& field : CopiedLineFields())
      lineValues << (field == QLatin1String("IDFacturaCabT16") ? QVariant(copy)
                                                               : lines->FieldByName(field).Value());
    CreaRegistre(db, QStringLiteral("T16FacturasCue"), CopiedLineFields(), lineValues);
  }

  // The returned invoice's incidents go with the new one (the lite edition has none).
  if (RulesEdition::Lite()) return copy;
  // One INSERT ... SELECT copies every T11 row of the original. The copy's key is written as a
  // literal in place of IDFacturaCabT11, and every other column is taken as stored.
  db.ExecuteSQL(QStringLiteral("INSERT INTO T11Incidencias\n(AutomaticaT11,DiaHoraResolucionT11,DiaHoraT11,"
                               "IDAlumnoT11,IDCentroT11,IDCursoT11,IDFacturaCabT11,IDGrupoT11,IDMatriculaT11,"
                               "IDProfesorT11,IDTipoIncidenciaT11,IncidenciaT11,ResueltaT11,TituloT11)\n"
                               "SELECT AutomaticaT11,DiaHoraResolucionT11,DiaHoraT11,IDAlumnoT11,IDCentroT11,"
                               "IDCursoT11,") +
                QString::number(copy) +
                QStringLiteral(",IDGrupoT11,IDMatriculaT11,IDProfesorT11,IDTipoIncidenciaT11,IncidenciaT11,"
                               "ResueltaT11,TituloT11\nFROM T11Incidencias\nWHERE IDFacturaCabT11=") +
                QString::number(factura));
  return copy;
}

// The same text is passed twice to RegistraIncidenciaFactura. resuelta marks whether the incident
// is created as resolved.
void Incident(TDataBaseZUL& db, int factura, const QString& text, bool resuelta) {
  Incidents::RegistraIncidenciaFactura(db, factura, text, text, resuelta);
}

}  // namespace

void CobraFactura(TDataBaseZUL& db, int factura, int remesa, bool numerar, int formaCobro,
                  TDateTime nuevaFecha, bool cambiaFecha, TDateTime fechaCobro, bool fijaFechaCobro) {
  // A missing invoice raises 10407 before anything is written.
  auto header = ReadInvoice(db, factura);
  // Only CobradaT15 is checked. A returned invoice also has CobradaT15 TRUE (see DevuelveFactura),
  // so collecting it again is refused with the same message.
  if (header->FieldByName(QStringLiteral("CobradaT15")).AsBoolean())
    throw Exception(QStringLiteral("La factura ya está cobrada"));
  // Collecting always clears any return and the review mark, and the list is never empty, so the
  // optional assignments below can be appended.
  QString set =
      QStringLiteral("CobradaT15=TRUE,PteRevisarT15=FALSE,FechaDevolucionT15=NULL,DevueltaT15=FALSE");
  // An invoice is numbered only when asked and when it has no number yet. For a series key above
  // zero the series counter is moved past the number used: number 15 leaves NSiguienteFacturaT18
  // at 16. That series update is its own statement and runs before the invoice update.
  if (numerar && header->FieldByName(QStringLiteral("NumeroT15")).IsNull()) {
    const int serie = header->FieldByName(QStringLiteral("IDSerieT15")).AsInteger();
    const int numero = InvoiceNumbering::SiguienteNumeroFactura(db, serie);
    set += Assignment(db, "NumeroT15", numero);
    if (serie > 0)
      ModificaRegistres(db, QStringLiteral("T18Series"),
                        QStringLiteral("NSiguienteFacturaT18=") + ValorSQL(db, numero + 1),
                        QStringLiteral("IDSerieT18=") + QString::number(serie));
  }
  // A value of zero or below in remesa or formaCobro leaves the current field untouched. The two
  // boolean flags decide whether their dates are written.
  if (remesa > 0) set += Assignment(db, "IDNorma19T15", remesa);
  if (fijaFechaCobro) set += Assignment(db, "FechaCobroT15", Var::FromDate(fechaCobro));
  if (cambiaFecha) set += Assignment(db, "FechaT15", Var::FromDate(nuevaFecha));
  if (formaCobro > 0) set += Assignment(db, "IDFormaCobroT15", formaCobro);
  // All the collected assignments go out in one update of the header.
  UpdateInvoice(db, factura, set);
  // The collection incident is created already resolved.
  Incident(db, factura, QStringLiteral("10-Cobro de factura"), true);
}

int DevuelveFactura(TDataBaseZUL& db, int factura, const QString& motivo, TDateTime fecha) {
  // The length check comes before any read, so an over-long reason changes nothing. A
  // 300-character motivo raises the message with 255 and 300.
  if (motivo.size() > kMotivoWidth) {
    throw Exception(
        QStringLiteral("El motivo de la devolución admite como máximo %1 caracteres; el dado tiene %2")
            .arg(kMotivoWidth)
            .arg(motivo.size()));
  }
  auto header = ReadInvoice(db, factura);
  // Only a collected invoice can be returned. The three other states each raise their own
  // translated message.
  switch (EstadoFactura(*header)) {
    case efIndeterminado:
      throw Exception(ccExeTranslate(10408));
    case efPendiente:
      throw Exception(ccExeTranslate(10409));
    case efDevuelta:
      throw Exception(ccExeTranslate(10410));
    case efCobrada:
      break;
  }
  QString set;
  // The bank reason is stored on the original only when it is in a direct-debit file and a reason
  // was given. The trailing comma lets the fixed assignments follow.
  if (!header->FieldByName(QStringLiteral("IDNorma19T15")).IsNull() && !motivo.isEmpty())
    set = QStringLiteral("Norma19CodMotivoDevT15=") + ValorSQL(db, motivo) + QLatin1Char(',');
  // A returned invoice keeps CobradaT15 TRUE together with DevueltaT15 TRUE. EstadoFactura then
  // tells it apart from a collected one.
  set += QStringLiteral("CobradaT15=TRUE,DevueltaT15=TRUE,FechaDevolucionT15=") +
         ValorSQL(db, Var::FromDate(fecha));
  UpdateInvoice(db, factura, set);
  // Unlike the other actions, the return incident is created unresolved.
  Incident(db, factura, QStringLiteral("11-Devolución de factura"), false);
  // The copy is built from the header read before the update. Every field the update changed is
  // overridden in the copy anyway. The copy's key is returned to the caller.
  return CopyReturnedInvoice(db, *header, factura, motivo, fecha);
}

void AnulaDevolucion(TDataBaseZUL& db, int factura) {
  auto header = ReadInvoice(db, factura);
  // Only a returned invoice qualifies. Its pending copy is left in place.
  if (EstadoFactura(*header) != efDevuelta) throw Exception(ccExeTranslate(10411));
  // This restores the collected state: the return flag and date are cleared and CobradaT15 stays
  // TRUE.
  UpdateInvoice(db, factura, QStringLiteral("DevueltaT15=FALSE,FechaDevolucionT15=NULL,CobradaT15=TRUE"));
  Incident(db, factura, QStringLiteral("12-Anular devolución de factura"), true);
}

void AnulaCobro(TDataBaseZUL& db, int factura) {
  auto header = ReadInvoice(db, factura);
  // A collected invoice can lose its collection only while it is outside a direct-debit file;
  // otherwise 10413 is raised.
  if (EstadoFactura(*header) != efCobrada) throw Exception(ccExeTranslate(10412));
  if (!header->FieldByName(QStringLiteral("IDNorma19T15")).IsNull()) throw Exception(ccExeTranslate(10413));
  // The extra condition leaves a returned row unchanged even if it reaches this update. Its
  // leading space separates it from the key condition.
  UpdateInvoice(db, factura, QStringLiteral("FechaCobroT15=NULL,FechaDevolucionT15=NULL,CobradaT15=FALSE"),
                QStringLiteral(" AND (Not DevueltaT15)"));
  Incident(db, factura, QStringLiteral("14-Anular cobro de factura"), true);
}

// The label is built in order from a number part, a series part and then the addressee and total,
// with the total formatted with the mask "0.00". A null number or series uses its own fixed
// message, 10422 or 10423.
QString DescripcionFactura(TSQLDataSet& record) {
  const TField& number = record.FieldByName(QStringLiteral("NumeroT15"));
  const TField& series = record.FieldByName(QStringLiteral("SerieT15"));
  QString text = number.IsNull() ? ccExeTranslate(10422) : ccExeTranslateFmt(10421, {number.AsInteger()});
  text += series.IsNull() ? ccExeTranslate(10423) : ccExeTranslateFmt(10424, {series.AsString()});
  return text +
         ccExeTranslateFmt(
             10425, {record.FieldByName(QStringLiteral("NombreT15")).AsString(),
                     FormatCurrencyMask(record.FieldByName(QStringLiteral("ImporteTotalT15")).AsCurrency(),
                                        QStringLiteral("0.00"))});
}

}  // namespace InvoiceActions
