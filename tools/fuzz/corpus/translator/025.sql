select idboletinnotast24 as thefield
from t24boletinesnotas
where nombreconc1t24='álgebra'