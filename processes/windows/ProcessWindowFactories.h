#pragma once
// The one place where the process windows of processes/ are registered, each under
// the procedure name of its launch row (rules/Launchers.cpp). The start-up wiring calls
// it once; other folders of process windows keep a file like this of their own.

void RegisterProcessWindowFactories();
