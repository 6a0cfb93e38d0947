INSERT INTO T14ConceptosMatricula
(IDCentroT14,IDConcMatrPadreT14,IDMatriculaT14,ActivoT14)
SELECT IDCentroT02,IDConceptoMatriculaT14,IDMatriculaT02,TRUE AS VALORTRUE
FROM T02Matriculas,T14ConceptosMatricula
WHERE (ActivaT02)  AND (1>(SELECT COUNT(TAUX.IDConceptoMatriculaT14) FROM (T14ConceptosMatricula as TAUX) where (TAUX.IDConcMatrPadreT14=T14ConceptosMatricula.IDConceptoMatriculaT14) AND (TAUX.IDMatriculaT14=T02Matriculas.IDMatriculaT02))) AND ((IDCursoT14=1) AND (IDGrupoT02 IN (SELECT IDGrupoT05 FROM T03Cursos RIGHT JOIN (T05Grupos RIGHT JOIN T02Matriculas ON T05Grupos.IDGrupoT05 = T02Matriculas.IDGrupoT02) ON T03Cursos.IDCursoT03 = T05Grupos.IDCursoT05 WHERE ActivoT05 AND ActivoT03 AND IDCursoT05=1)))