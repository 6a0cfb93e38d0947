SELECT IDAlumnoT01,NombreCompletoT01,Telf1T01,CodigoT01, (NombreT01+' '+ApellidosT01) AS NombrePila FROM T01Alumnos
 WHERE IDAlumnoT01 IN (1,3,5,4)
 ORDER BY NombreCompletoT01