SELECT Max(NLiquidacionT27) AS MaxNumero FROM T27LiquidacionesCab
WHERE IDCentroT27=1