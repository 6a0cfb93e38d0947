SELECT Max(IDParamAplicT99) As Ultim
FROM T99ParametrosAplicacion