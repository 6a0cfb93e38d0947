SELECT T16FacturasCue.*,T15FacturasCab.* 
FROM T15FacturasCab INNER JOIN T16FacturasCue ON T15FacturasCab.IDFacturaCabT15 = T16FacturasCue.IDFacturaCabT16
WHERE IDFacturaCabT16=3
ORDER BY IDFacturaCueT16,NOrdenT16