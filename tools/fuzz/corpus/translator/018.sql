select codigot01 as thefield
from t01alumnos
where (codigot01=102) and (idalumnot01<>1)