#pragma once
// The gateway password in the desktop's secret store (QtKeychain), for the desktop
// program to plug into SmsSecretStoreSeam().

#include <memory>

#include "domain/sms/SmsSecretStore.h"

// With QtKeychain in the build: a store that, at its first use, takes the desktop's
// secret store when a secret service answers, else the resource file's parameter
// (which its Where() tells the person). Without QtKeychain: nullptr.
std::shared_ptr<TSmsSecretStore> DesktopSmsSecretStore();
