UPDATE T16FacturasCue
SET ImporteBaseT16=10,BaseImponibleT16=10
WHERE IDFacturaCueT16=4