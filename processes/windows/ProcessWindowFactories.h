#pragma once
// The one place where the process windows of processes/ are registered, each under
// its process's name (the constant next to its core; rules/ProcessCatalogue.cpp). The start-up wiring calls
// it once; other folders of process windows keep a file like this of their own.

void RegisterProcessWindowFactories();
