SELECT * FROM T26FaltasAsistencia
 WHERE (IDMatriculaT26=1)  AND (FechaFaltaT26=46034)