UPDATE T15FacturasCab
SET DevueltaT15=FALSE,FechaDevolucionT15=NULL,CobradaT15=TRUE
WHERE IDFacturaCabT15=2