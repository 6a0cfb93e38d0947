select nsiguientefacturat18 as thefield
from t18series
where idseriet18=1