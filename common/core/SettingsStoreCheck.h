#pragma once

// Whether this user's settings store can be used at all. Both programs look once at their
// start, so that no run goes on with settings made up from defaults (a port that is not the
// table's, a language that is not the table's). A store that another program holds locked is
// waited for as long as the store waits for any call (RegistryStore::busyTimeoutMs), and the
// wait is announced.
#include <functional>
#include <string>

// Empty when the store can be opened and read; else the message for the operator, naming the
// store's file and the cause. onWaiting gets the text to show once the store has been held by
// another program for a moment.
std::string CheckSettingsStore(const std::function<void(const std::string&)>& onWaiting = {});
