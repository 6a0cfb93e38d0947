select codigot01 as thefield
from t01alumnos
where (codigot01=101) and (idalumnot01<>1)