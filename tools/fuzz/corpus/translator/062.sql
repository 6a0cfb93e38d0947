DELETE T25NotasBoletin.*
FROM T24BoletinesNotas RIGHT JOIN (T05Grupos RIGHT JOIN (T02Matriculas RIGHT JOIN T25NotasBoletin ON T02Matriculas.IDMatriculaT02 = T25NotasBoletin.IDMatriculaT25) ON T05Grupos.IDGrupoT05 = T02Matriculas.IDGrupoT02) ON T24BoletinesNotas.IDBoletinNotasT24 = T25NotasBoletin.IDBoletinNotasT25
WHERE (((T05Grupos.IDCursoT05)<>T24BoletinesNotas.IDCursoT24))