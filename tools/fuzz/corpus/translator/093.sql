UPDATE T15FacturasCab
SET CobradaT15=TRUE,PteRevisarT15=FALSE,FechaDevolucionT15=NULL,DevueltaT15=FALSE,FechaCobroT15=46037,FechaT15=46037,IDFormaCobroT15=2
WHERE IDFacturaCabT15=3