SELECT MAX(IDFacturaCabT15) As Ultim
FROM T15FacturasCab