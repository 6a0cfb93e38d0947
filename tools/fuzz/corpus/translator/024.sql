select codigot01 as thefield
from t01alumnos
where nombrecompletot01='pérez soler, marta'