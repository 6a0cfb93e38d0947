#include "services/import/StudentImport.h"

#include <QDate>
#include <QSet>
#include <cmath>

#include "platform/core/DayDate.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TEncodedParams.h"
#include "platform/zul/TIndexesSetAside.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "services/import/BackgroundBatches.h"
#include "services/import/BatchedInsert.h"
#include "services/import/SpanishValues.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace {

struct TCampoPorDefecto {
  const char* columna;
  const char* campo;
  const char* titulo;
};

constexpr TCampoPorDefecto kCampos[] = {
    {"Codigo", "CodigoT01", "Código del alumno"},
    {"Nombre", "NombreT01", "Nombre"},
    {"Apellidos", "ApellidosT01", "Apellidos"},
    {"NIF", "NIFT01", "NIF"},
    {"Direccion", "DomicilioT01", "Dirección"},
    {"Poblacion", "PoblacionT01", "Población"},
    {"CP", "CPPoblacionT01", "Código Postal"},
    {"Provincia", "ProvinciaT01", "Provincia"},
    {"Telf1", "Telf1T01", "Teléfono 1"},
    {"Telf2", "Telf2T01", "Teléfono 2"},
    {"Telf3", "Telf3T01", "Teléfono 3"},
    {"Fax", "FaxT01", "Fax"},
    {"TelfPadre", "TelfPadreT01", "Teléfonos Padre"},
    {"NombrePadre", "NombrePadreT01", "Nombre del Padre"},
    {"DNIPadre", "DNIPadreT01", "D.N.I. del Padre"},
    {"TelfMadre", "TelfMadreT01", "Teléfonos Madre"},
    {"NombreMadre", "NombreMadreT01", "Nombre de la Madre"},
    {"DNIMadre", "DNIMadreT01", "D.N.I. de la Madre"},
    {"Sexo", "SexoT01", "Sexo"},
    {"eMail", "EMailT01", "eMail"},
    {"FechaNacimiento", "FechaNacT01", "Fecha Nacimiento"},
    {"CCCNombreTitular", "CCCNombreTitularT01", "Nombre Titular CCC"},
    {"IBAN", "IBANT01", "Código IBAN"},
    {"Comentarios", "ComentariosT01", "Comentarios"},
};

const QString kCodigo = QStringLiteral("CodigoT01");
const QString kFecha = QStringLiteral("FechaNacT01");
const QString kComentarios = QStringLiteral("ComentariosT01");
constexpr qsizetype kTextWidth = 255;  // every text field of the student table
constexpr int kListedRefusals = 10;    // rows named in the question; all are in the result
// From this many rows, and no fewer than the students already there, the name indexes
// are built again once at the end rather than kept row by row.
constexpr qsizetype kRowsToRebuildIndexes = 1000;

QString Text(const QVariant& value) { return StudentImport::ValueText(value); }

// A whole number from a number cell or text ("12", "12,0", "1.234").
std::optional<qint64> Codigo(const QVariant& value) {
  double number = 0;
  if (value.typeId() == QMetaType::QString) {
    const std::optional<double> parsed = SpanishValues::Number(value.toString());
    if (!parsed) return std::nullopt;
    number = *parsed;
  } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
             value.typeId() == QMetaType::LongLong) {
    number = value.toDouble();
  } else {
    return std::nullopt;
  }
  if (std::floor(number) != number || number < 1 || number > 2147483647) return std::nullopt;
  return static_cast<qint64>(number);
}

// A date as the date columns hold it (days since 30/12/1899).
std::optional<TDateTime> Fecha(const QVariant& value) {
  if (value.typeId() == QMetaType::QDate) return DayDate::FromDate(value.toDate());
  if (value.typeId() == QMetaType::QDateTime) return DayDate::FromDateTime(value.toDateTime());
  if (value.typeId() != QMetaType::QString) return std::nullopt;
  const std::optional<QDateTime> fecha =
      SpanishValues::Fecha(*static_cast<const QString*>(value.constData()));
  if (!fecha) return std::nullopt;
  return DayDate::FromDateTime(*fecha);
}

// What a field's value goes through: a date is read, comments are not cut, and the
// name, surnames and IBAN are kept for the full name and the payment method.
enum class TRol : quint8 { Texto, Fecha, Comentarios, Nombre, Apellidos, Iban };

const QVariant kNulo;

// A key as read from the database; none for a null.
std::optional<qint64> Clave(const QVariant& value) {
  if (value.isNull()) return std::nullopt;
  return value.toLongLong();
}

class TImportacion {
public:
  TImportacion(TDataBaseZUL& db, const TImportTable& table, const QList<TCampoDestino>& mapeo, int centro)
      : m_db(db), m_table(table), m_centro(centro) {
    for (const TCampoDestino& campo : mapeo) {
      if (campo.tipo == 1) m_campoCodigo = campo;
      if (!campo.importa || campo.tipo == 1) continue;
      m_campos << campo;
      m_columnas << static_cast<int>(campo.columna.isEmpty() ? -1 : table.columns.indexOf(campo.columna));
      m_fijos << (campo.columna.isEmpty() ? QVariant(campo.valorFijo) : QVariant());
      m_roles << (campo.campo == kFecha            ? TRol::Fecha
                  : campo.campo == kComentarios    ? TRol::Comentarios
                  : campo.campo == u"NombreT01"    ? TRol::Nombre
                  : campo.campo == u"ApellidosT01" ? TRol::Apellidos
                  : campo.campo == u"IBANT01"      ? TRol::Iban
                                                   : TRol::Texto);
    }
  }

  void Prepara(int filas) {
    for (const TCampoDestino& campo : m_campos + QList<TCampoDestino>{m_campoCodigo}) {
      if (campo.importa && !campo.columna.isEmpty() && !m_table.columns.contains(campo.columna))
        throw Exception(QStringLiteral("El origen no tiene la columna «%1»").arg(campo.columna));
    }
    const bool codigoMarcado = m_campoCodigo.importa;
    if (!codigoMarcado && m_campos.isEmpty())
      throw Exception(QStringLiteral("No se ha importado ningún campo"));
    if (codigoMarcado && m_campoCodigo.columna.isEmpty()) {
      if (filas > 1)
        throw Exception(
            QStringLiteral("No se puede asignar un código fijo a más de un alumno: el código "
                           "se repetiría. Asigne la columna del código o deje que se numeren solos."));
      m_codigoFijo = Codigo(m_campoCodigo.valorFijo);
      if (!m_codigoFijo)
        throw Exception(
            QStringLiteral("El código «%1» no es un número entero válido").arg(m_campoCodigo.valorFijo));
    }
    m_columnaCodigo = codigoMarcado && !m_campoCodigo.columna.isEmpty()
                          ? static_cast<int>(m_table.columns.indexOf(m_campoCodigo.columna))
                          : -1;
    m_sinDomiciliacion =
        Clave(LlegeixCamp(m_db, QStringLiteral("T17FormasCobro"), QStringLiteral("IDFormaCobroT17"),
                          QStringLiteral("Not UsaNorma19T17")));
    m_domiciliacion = Clave(LlegeixCamp(m_db, QStringLiteral("T17FormasCobro"),
                                        QStringLiteral("IDFormaCobroT17"), QStringLiteral("UsaNorma19T17")));
  }

  // Reads the codes in use; inside the transaction.
  void LeeCodigos(qsizetype filas) {
    auto codes =
        m_db.GetTSQLDataSet(QStringLiteral("SELECT CodigoT01 FROM T01Alumnos WHERE CodigoT01 Is Not Null"));
    codes->Open();
    for (; !codes->Eof(); codes->Next()) {
      const qint64 code = codes->Fields(0).Value().toLongLong();
      m_codigos.insert(code);
      m_maximo = std::max(m_maximo, code);
    }
    if (filas >= kRowsToRebuildIndexes && filas >= m_codigos.size())
      m_indices.emplace(m_db, QStringLiteral("T01Alumnos"));
    QStringList fields = {QStringLiteral("IDCentroT01"), kCodigo};
    for (const TCampoDestino& campo : m_campos) fields << campo.campo;
    fields << QStringLiteral("NombreCompletoT01") << QStringLiteral("IDFormaCobroT01");
    m_insercion.emplace(m_db, QStringLiteral("T01Alumnos"), fields);
  }

  // One source row as the values of a new student, added to `valores` in the order
  // of the insert's fields; the reason when it cannot be imported (and nothing added).
  // Touches no database: it runs beside the writing.
  std::optional<QString> ImportaAlumno(const QVariantList& fila, qint64& escrito, TEncodedParams& valores) {
    qint64 codigo = m_maximo + 1;
    if (m_codigoFijo) {
      codigo = *m_codigoFijo;
    } else if (m_columnaCodigo >= 0) {
      const QVariant valor = fila.value(m_columnaCodigo);
      if (valor.isNull() || Text(valor).trimmed().isEmpty())
        return QStringLiteral("Se ha intentado crear un alumno sin código. Verifique los datos de origen.");
      const std::optional<qint64> leido = Codigo(valor);
      if (!leido) return QStringLiteral("El código «%1» no es un número entero válido").arg(Text(valor));
      codigo = *leido;
    }
    if (m_codigos.contains(codigo))
      return QStringLiteral("Ya existe otro alumno con el código %1").arg(codigo);

    const TEncodedParams::Mark inicio = valores.Here();
    valores.AddInteger(m_centro);
    valores.AddInteger(codigo);
    // The texts are read where they are; one that is not text is converted into the
    // holder of its kind, which lasts the row.
    QStringView nombre, apellidos, iban;
    QString convertidos[4];
    for (qsizetype i = 0; i < m_campos.size(); ++i) {
      const int columna = m_columnas.at(i);
      const QVariant& origen = columna < 0 ? m_fijos.at(i) : columna < fila.size() ? fila.at(columna) : kNulo;
      const TRol rol = m_roles.at(i);
      const bool texto = origen.typeId() == QMetaType::QString;
      if (origen.isNull() || (texto && static_cast<const QString*>(origen.constData())->isEmpty())) {
        valores.AddNull();
        continue;
      }
      if (rol == TRol::Fecha) {
        const std::optional<TDateTime> fecha = Fecha(origen);
        if (!fecha) {
          valores.Truncate(inicio);
          return QStringLiteral("La fecha «%1» de %2 no es válida").arg(Text(origen), m_campos.at(i).titulo);
        }
        valores.AddDouble(*fecha);
        continue;
      }
      QString& convertido = convertidos[rol == TRol::Nombre      ? 1
                                        : rol == TRol::Apellidos ? 2
                                        : rol == TRol::Iban      ? 3
                                                                 : 0];
      if (!texto) convertido = Text(origen);
      QStringView valor = texto ? QStringView(*static_cast<const QString*>(origen.constData())) : convertido;
      // Cut to the field, never between the two halves of a character beyond the
      // first plane (an emoji).
      if (rol != TRol::Comentarios && valor.size() > kTextWidth)
        valor = valor.left(valor.at(kTextWidth - 1).isHighSurrogate() ? kTextWidth - 1 : kTextWidth);
      if (rol == TRol::Nombre) nombre = valor;
      if (rol == TRol::Apellidos) apellidos = valor;
      if (rol == TRol::Iban) iban = valor;
      valores.AddText(valor);
    }
    m_completo.resize(0);
    m_completo.append(apellidos).append(QLatin1String(", ")).append(nombre);
    valores.AddText(m_completo);
    const std::optional<qint64> forma = iban.trimmed().isEmpty() ? m_sinDomiciliacion : m_domiciliacion;
    if (forma) {
      valores.AddInteger(*forma);
    } else {
      valores.AddNull();
    }
    m_codigos.insert(codigo);
    escrito = codigo;
    m_maximo = std::max(m_maximo, codigo);
    return std::nullopt;
  }

  void Write(const TEncodedParams& filas) { m_insercion->Inserta(filas); }

  // Builds the indexes set aside again.
  void Termina() {
    if (m_indices) m_indices->Rebuild();
  }

  // The next code typed by hand must not meet an imported one.
  void AvanzaCodigo() {
    TParametrosApp& params = ParametrosApp(m_db);
    const QString name = QStringLiteral("NuevoCodigoAlumno");
    if (params.GetInteger(name, 1) <= m_maximo) params.SetValue(name, static_cast<int>(m_maximo + 1));
  }

private:
  TDataBaseZUL& m_db;
  const TImportTable& m_table;
  int m_centro;
  TCampoDestino m_campoCodigo;
  QList<TCampoDestino> m_campos;  // flagged, the code apart
  QList<int> m_columnas;          // their source columns, -1 for a fixed value
  QVariantList m_fijos;           // their fixed values (null for a column)
  QList<TRol> m_roles;
  std::optional<qint64> m_codigoFijo;
  int m_columnaCodigo = -1;
  std::optional<qint64> m_sinDomiciliacion, m_domiciliacion;  // the payment methods' keys
  QString m_completo;                                         // the full name being made
  QSet<qint64> m_codigos;
  qint64 m_maximo = 0;
  std::optional<TIndexesSetAside> m_indices;
  std::optional<TBatchedInsert> m_insercion;
};

// A larger page cache while the rows go in: the student table's indexes are written
// all over the file, and the engine's default cache (2,000 KiB) would send pages to
// the disk and read them back before the commit. The default is put back after.
class TCacheImportacion {
public:
  explicit TCacheImportacion(TDataBaseZUL& db) : m_db(db) {
    m_db.ExecuteNativeSQL(QStringLiteral("PRAGMA cache_size=-65536"));
  }
  ~TCacheImportacion() {
    try {
      m_db.ExecuteNativeSQL(QStringLiteral("PRAGMA cache_size=-2000"));
    } catch (const Exception&) {
      // Only the speed of later statements depends on it.
    }
  }
  TCacheImportacion(const TCacheImportacion&) = delete;
  TCacheImportacion& operator=(const TCacheImportacion&) = delete;

private:
  TDataBaseZUL& m_db;
};

// Rows made ready for writing, in their order, and how many of the chosen rows they
// cover (the refused ones too).
struct TLoteDeFilas {
  TEncodedParams valores;
  int vistas = 0;
};
constexpr int kFilasPorLote = 256;

QString Pregunta(const TImportResult& result) {
  QString text = QStringLiteral("Se van a importar %1 registros").arg(result.importados);
  if (!result.rechazadas.isEmpty()) {
    text += QStringLiteral("\n\nNo se pueden importar %1 registros:").arg(result.rechazadas.size());
    for (qsizetype i = 0; i < result.rechazadas.size() && i < kListedRefusals; ++i)
      text += QStringLiteral("\nFila %1: %2")
                  .arg(result.rechazadas.at(i).fila)
                  .arg(result.rechazadas.at(i).motivo);
    if (result.rechazadas.size() > kListedRefusals) text += QStringLiteral("\n...");
  }
  return text + QStringLiteral("\n\n¿Aceptar el proceso?");
}

}  // namespace

namespace StudentImport {

QList<TCampoDestino> MapeoPorDefecto(const QStringList& columns) {
  QList<TCampoDestino> mapeo;
  for (const TCampoPorDefecto& def : kCampos) {
    TCampoDestino campo;
    campo.campo = QString::fromUtf8(def.campo);
    campo.titulo = QString::fromUtf8(def.titulo);
    campo.tipo = campo.campo == kCodigo ? 1 : 0;
    for (const QString& column : columns) {
      if (column.compare(QString::fromUtf8(def.columna), Qt::CaseInsensitive) == 0) {
        campo.columna = column;
        break;
      }
    }
    campo.importa = !campo.columna.isEmpty();
    mapeo << campo;
  }
  return mapeo;
}

QString ValueText(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Double: {
      const double number = value.toDouble();
      if (std::floor(number) == number && std::fabs(number) < 1e15) return QString::number(qint64(number));
      return QString::number(number, 'g', 15).replace(u'.', u',');
    }
    case QMetaType::QDate:
      return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    default:
      return value.toString();
  }
}

QString ColumnaPorDefecto(const QString& campo) {
  for (const TCampoPorDefecto& def : kCampos)
    if (campo.compare(QString::fromUtf8(def.campo), Qt::CaseInsensitive) == 0)
      return QString::fromUtf8(def.columna);
  return {};
}

TImportResult ImportStudents(TDataBaseZUL& db, const TImportTable& table, const QList<TCampoDestino>& mapeo,
                             const QList<int>& filas, int centro) {
  TProgressScope progress(QStringLiteral("Importando"), QStringLiteral("Importando datos..."), true);
  TImportacion importacion(db, table, mapeo, centro);
  importacion.Prepara(static_cast<int>(filas.size()));
  TImportResult result;
  const TCacheImportacion cache(db);
  TTransaction transaction(db);
  importacion.LeeCodigos(filas.size());
  // The rows are turned into values on a second thread while this one writes them.
  TBackgroundBatches<TLoteDeFilas> preparadas([&](const TBackgroundBatches<TLoteDeFilas>::HandOver& entrega) {
    TLoteDeFilas lote;
    for (qsizetype i = 0; i < filas.size(); ++i) {
      ++lote.vistas;
      const int fila = filas.at(i);
      if (fila >= 0 && fila < table.rows.size()) {
        qint64 codigo = 0;
        if (const std::optional<QString> motivo =
                importacion.ImportaAlumno(table.rows.at(fila), codigo, lote.valores)) {
          result.rechazadas << TRefusedRow{fila + 1, *motivo};
        } else {
          result.importadas << TImportedRow{fila + 1, codigo};
          ++result.importados;
        }
      }
      if (lote.vistas == kFilasPorLote || i + 1 == filas.size()) {
        if (!entrega(std::move(lote))) return;
        lote = TLoteDeFilas();
      }
    }
  });
  TProgressThrottle throttle;
  int vistas = 0;
  while (std::optional<TLoteDeFilas> lote = preparadas.Take()) {
    importacion.Write(lote->valores);
    vistas += lote->vistas;
    if (throttle.Due(vistas == filas.size()))
      SetProgressCount(QStringLiteral("Importanto registro"), vistas - 1, static_cast<int>(filas.size()));
  }
  importacion.Termina();
  if (result.importados > 0) importacion.AvanzaCodigo();
  // A message box without a title, as the count is all it says.
  if (Dialogs::Current().Ask(QString(), Pregunta(result), TDialogIcon::Information, dbYes | dbNo, dbYes) !=
      dbYes)
    return result;
  transaction.Commit();
  result.aceptada = true;
  return result;
}

}  // namespace StudentImport
