UPDATE T14ConceptosMatricula
SET ImporteIvaIncluidoT14=(VAL(FORMAT(100*BaseImponibleT14*(1+(TPCIvaT14/100)),0))/100)
WHERE IDTarifaPreciosT14=1