/*
 * Keeps the installed commands in one map for the whole process, keyed by command id; a second
 * install under an id replaces the first.
 */
#include "editor/document/CommandBodies.h"

#include <map>
#include <utility>

namespace {

std::map<uint32_t, CommandBody>& InstalledBodies() {
    static std::map<uint32_t, CommandBody> bodies;
    return bodies;
}

}  // namespace

void InstallCommandBody(uint32_t commandId, CommandBody body) {
    if (body) {
        InstalledBodies()[commandId] = std::move(body);
    } else {
        InstalledBodies().erase(commandId);
    }
}

const CommandBody* FindCommandBody(uint32_t commandId) {
    auto found = InstalledBodies().find(commandId);
    // The pointer leads into the map, so it dangles once that id is removed.
    return found != InstalledBodies().end() ? &found->second : nullptr;
}
