#pragma once
// The return files banks send back after a direct-debit remittance, read into one list
// of returned debits whatever their format:
// - the AEB Norma 19 return format: records of 162 bytes, "5180" presenter header with
//   the date (ddmmyy, positions 17-22) and "5680" individual records (reference,
//   holder, account, amount in cents, return code, internal reference, concept and the
//   reason digit at position 155);
// - ISO 20022 pain.002.001.03 status reports: the rejected transactions (TxSts RJCT,
//   or every transaction of a rejected group or payment block);
// - ISO 20022 camt.054 debit notifications: the entries' transactions with return
//   information.
// The kind is told by the content: a UTF-8 byte-order mark and leading blanks are
// skipped, and a UTF-16 file is decoded first. The reader has limits (the size of the
// file, the nesting and number of XML elements, the length of each text; no DTD or
// entity declarations) and refuses what is beyond them, or what is no return file,
// with a Spanish text. A return whose own data cannot be trusted (an amount that does
// not parse or is zero, a field longer than its format allows) is kept with the
// reason in `error`, so that it is shown and not applied.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

#include "platform/core/Currency.h"

namespace ReturnFiles {

enum class TFormato { Norma19, Pain002, Camt054 };

// The largest return file read (64 MB: a return of every debit of a large remittance
// is a few MB).
inline constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;

struct TReturn {
  QString idExtremo;          // ISO end-to-end id; empty in the old format
  QString referenciaCliente;  // old format: the customer reference (12)
  QString referenciaInterna;  // old format: internal reference (10); ISO: the bank's status id
  QString codigoDevolucion;   // old format: return code (6); ISO: status (RJCT, RTRN...)
  QString cuenta;             // old format: the 20-digit account
  QString nombre;             // old format: the holder
  Currency importe;           // zero when an ISO file states none
  QString motivo;             // ISO reason code, or the old format's reason digit
  QDate fecha;                // of the return (the file's date when the record has none)
  QString error;              // why this return cannot be applied; empty when it can
};

struct TReturnFile {
  TFormato formato = TFormato::Norma19;
  std::vector<TReturn> devoluciones;
  int registroCorto = 0;  // old format: the 1-based number of a record shorter than 162 bytes (0: none)
};

// Reads the content. Raises Exception with a Spanish text when it is no return file
// ("No es un fichero de devoluciones reconocido: ..."), when the XML does not parse
// or goes beyond the limits, or when an old-format record is longer than 162 bytes.
TReturnFile Read(const QByteArray& contenido);

// The 162-byte "5680" record of a return (test fixtures and tools), blank padded.
QByteArray Norma19Record(const TReturn& d, const QString& nifSufijo);

}  // namespace ReturnFiles
