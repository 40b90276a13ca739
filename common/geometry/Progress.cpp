/*
 * Keeps one sink pointer for the whole program and falls back to a shared silent sink while none
 * is installed.
 */
#include "common/geometry/Progress.h"

namespace {

ProgressSink& SilentSink() {
    static ProgressSink silent;
    return silent;
}

ProgressSink* installedSink = nullptr;

}  // namespace

ProgressSink& CurrentProgressSink() {
    return installedSink != nullptr ? *installedSink : SilentSink();
}

void SetProgressSink(ProgressSink* sink) {
    installedSink = sink;
}

// The sink is bound for the scope's whole life: a later SetProgressSink does not redirect it, and
// it must outlive the scope.
ProgressScope::ProgressScope(uint32_t titleId, int32_t total) : sink_(CurrentProgressSink()) {
    sink_.Begin(titleId, total);
}

ProgressScope::~ProgressScope() {
    sink_.End();
}

void ProgressScope::SetPosition(int32_t position) {
    sink_.SetPosition(position);
}

bool ProgressScope::IsCancelled() {
    return sink_.IsCancelled();
}
