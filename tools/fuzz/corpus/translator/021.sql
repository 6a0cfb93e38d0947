select idcentrot01 as thefield
from t01alumnos
where idalumnot01=5