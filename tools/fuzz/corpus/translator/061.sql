SELECT T14ConceptosMatricula.IDConceptoMatriculaT14
FROM T05Grupos RIGHT JOIN (T02Matriculas RIGHT JOIN (T14ConceptosMatricula INNER JOIN T14ConceptosMatricula AS T14Padre ON T14ConceptosMatricula.IDConcMatrPadreT14 = T14Padre.IDConceptoMatriculaT14) ON T02Matriculas.IDMatriculaT02 = T14ConceptosMatricula.IDMatriculaT14) ON T05Grupos.IDGrupoT05 = T02Matriculas.IDGrupoT02
WHERE (T14Padre.IDCursoT14 Not In ([IDCursoT05])) OR (T14Padre.IDGrupoT14 NOT IN ([IDGrupoT05]))
ORDER BY T14ConceptosMatricula.IDConceptoMatriculaT14