SELECT COUNT(IDMatriculaT02) AS NMatrActivasYDeBaja
FROM T02Matriculas
WHERE ActivaT02 AND FechaBajaT02<=46037