UPDATE T14ConceptosMatricula
SET ImporteBaseT14=52.25,TPCIvaT14=21,BaseImponibleT14=(VAL(FORMAT(100*UnidadesT14*52.25*(1-(TPCDtoT14/100)),0))/100)
WHERE IDTarifaPreciosT14=1