#pragma once
// Locking a report card and copying a format into it: the parts the form's buttons
// ("CAMBIO_BLOQUEADO_BOLETIN", "IMPORTAR_FORMATO_BOLETIN") share with their process
// cores of the same names, which lumatool runs on a card by its key.

#include <QStringList>

class TSQLDataSet;

class TDataBaseZUL;

namespace ReportCardCores {

// "Está seguro que desea\nBloquear el Boletin\n\n¿Continuar?" (or "Desbloquear el boletín").
QString PreguntaBloqueo(bool bloqueado);
// The single update that negates the stored lock of the card.
void CambiaBloqueo(TDataBaseZUL& db, int idBoletin);
// The stems of the fields a format gives a card, in copying order: "FormatoConc1" ...
// "FormatoConc8", "NombreConc1" ... "ValoresConc8" (then "T23" or "T24").
QStringList CamposFormato();
// Copies the format's print formats, names and definitions 1 to 8, in that order, into
// the card being edited.
void CopiaFormato(TSQLDataSet& boletin, TSQLDataSet& formato);

// The process cores: "CAMBIO_BLOQUEADO_BOLETIN" (argument "Boletin") and
// "IMPORTAR_FORMATO_BOLETIN" ("Boletin", "Formato"), which saves the card.
void RegisterProcesses();

}  // namespace ReportCardCores
