#include "editor/document/CommandBodies.h"

#include <map>
#include <utility>

namespace {

std::map<uint32_t, CommandBody>& installedBodies() {
    static std::map<uint32_t, CommandBody> bodies;
    return bodies;
}

}  // namespace

void InstallCommandBody(uint32_t commandId, CommandBody body) {
    if (body) {
        installedBodies()[commandId] = std::move(body);
    } else {
        installedBodies().erase(commandId);
    }
}

const CommandBody* FindCommandBody(uint32_t commandId) {
    auto found = installedBodies().find(commandId);
    return found != installedBodies().end() ? &found->second : nullptr;
}
