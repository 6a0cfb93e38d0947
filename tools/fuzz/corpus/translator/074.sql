UPDATE T24BoletinesNotas
SET BloqueadoT24=(NOT BloqueadoT24)
WHERE IDBoletinNotasT24=1