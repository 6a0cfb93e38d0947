#pragma once
// Locking a report card and copying a format into it: the parts the form's buttons
// (the registered procedures kCambioBloqueadoBoletin, kImportarFormatoBoletin) share
// with their process cores of the same names, which lumatool runs on a card by its key.

#include <QLatin1StringView>
#include <QStringList>

class TSQLDataSet;

class TDataBaseZUL;

namespace ReportCardCores {

inline constexpr QLatin1StringView kCambioBloqueadoBoletin{"CAMBIO_BLOQUEADO_BOLETIN"};
inline constexpr QLatin1StringView kImportarFormatoBoletin{"IMPORTAR_FORMATO_BOLETIN"};

// "Está seguro que desea\nBloquear el boletín\n\n¿Continuar?" (or "Desbloquear el boletín").
QString AskLock(bool bloqueado);
// The single update that negates the stored lock of the card.
void ToggleLock(TDataBaseZUL& db, int idBoletin);
// The stems of the fields a format gives a card, in copying order: "FormatoConc1" ...
// "FormatoConc8", "NombreConc1" ... "ValoresConc8" (then "T23" or "T24").
QStringList FormatFields();
// Copies the format's print formats, names and definitions 1 to 8, in that order, into
// the card being edited.
void CopyFormat(TSQLDataSet& boletin, TSQLDataSet& formato);

// The process cores: kCambioBloqueadoBoletin (argument "Boletin") and
// kImportarFormatoBoletin ("Boletin", "Formato"), which saves the card.
void RegisterProcesses();

}  // namespace ReportCardCores
