UPDATE T15FacturasCab
SET Norma19CodMotivoDevT15='MD06',CobradaT15=TRUE,DevueltaT15=TRUE,FechaDevolucionT15=46037
WHERE IDFacturaCabT15=1