select idformacobrot17 as thefield
from t17formascobro
where not usanorma19t17