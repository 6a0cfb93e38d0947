UPDATE T01Alumnos
SET IDAlumnoRelacionadoT01 = Null
WHERE IDAlumnoRelacionadoT01 = 1