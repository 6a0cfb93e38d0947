#pragma once
// The one place where the process windows of ui/ are registered, each under
// its process's name (the constant next to its core; domain/registration/ProcessCatalogue.cpp). The start-up
// wiring calls it once; other folders of process windows keep a file like this of their own.

void RegisterProcessWindowFactories();
