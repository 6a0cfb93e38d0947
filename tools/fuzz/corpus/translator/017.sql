select nombret01 as thefield
from t01alumnos
where codigot01=103