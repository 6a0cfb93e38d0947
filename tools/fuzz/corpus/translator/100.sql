UPDATE T15FacturasCab
SET FechaCobroT15=NULL,FechaDevolucionT15=NULL,CobradaT15=FALSE
WHERE IDFacturaCabT15=1 AND (Not DevueltaT15)