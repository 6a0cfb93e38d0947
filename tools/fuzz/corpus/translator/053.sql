INSERT INTO T14ConceptosMatricula
(IDCentroT14,IDConcMatrPadreT14,IDMatriculaT14,ActivoT14)
SELECT IDCentroT02,IDConceptoMatriculaT14,IDMatriculaT02,TRUE AS VALORTRUE
FROM T02Matriculas,T14ConceptosMatricula
WHERE (ActivaT02)  AND (1>(SELECT COUNT(TAUX.IDConceptoMatriculaT14) FROM (T14ConceptosMatricula as TAUX) where (TAUX.IDConcMatrPadreT14=T14ConceptosMatricula.IDConceptoMatriculaT14) AND (TAUX.IDMatriculaT14=T02Matriculas.IDMatriculaT02))) AND ((IDGrupoT14=1) AND (IDGrupoT02 IN (SELECT IDGrupoT05 FROM T05Grupos WHERE ActivoT05 AND IDGrupoT05=1)))