UPDATE T15FacturasCab
SET CobradaT15=TRUE,PteRevisarT15=FALSE,FechaDevolucionT15=NULL,DevueltaT15=FALSE,NumeroT15=1,FechaCobroT15=46037
WHERE IDFacturaCabT15=4