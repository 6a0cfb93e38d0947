UPDATE T15FacturasCab
SET ImporteArticulosT15=40,ImporteDescuentosT15=0,ImporteTotalT15=42.1,ImporteBasesImponiblesT15=40,ImporteIvasT15=2.1,TPCIva1T15=21,BaseImponible1T15=10,ImporteIva1T15=2.1,TPCIva2T15=0,BaseImponible2T15=30,ImporteIva2T15=0,TPCIva3T15=NULL,BaseImponible3T15=NULL,ImporteIva3T15=NULL
WHERE IDFacturaCabT15=3