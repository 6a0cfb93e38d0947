INSERT INTO T25NotasBoletin
(IDBoletinNotasT25,IDMatriculaT25)
SELECT IDBoletinNotasT24,IDMatriculaT02
FROM T24BoletinesNotas,T05Grupos INNER JOIN T02Matriculas ON T05Grupos.IDGrupoT05 = T02Matriculas.IDGrupoT02
WHERE (IDCursoT05=2) AND (IDCursoT24=2) AND (1>(SELECT COUNT(TAUX.IDNotasBoletinT25) FROM (T25NotasBoletin as TAUX) WHERE (TAUX.IDBoletinNotasT25=T24BoletinesNotas.IDBoletinNotasT24) AND (TAUX.IDMatriculaT25=T02Matriculas.IDMatriculaT02)))