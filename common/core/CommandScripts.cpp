#include "common/core/CommandScripts.h"

#include <atomic>

namespace {

// Scripts run on the user interface thread; atomic only so that a worker may ask.
std::atomic<int32_t> runningScripts{0};

}  // namespace

int32_t RunningCommandScripts() {
    return runningScripts.load();
}

CommandScriptRun::CommandScriptRun() {
    ++runningScripts;
}

CommandScriptRun::~CommandScriptRun() {
    --runningScripts;
}
