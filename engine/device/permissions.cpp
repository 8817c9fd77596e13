/*
 * Answers permission checks and requests from two sets held by the engine's PermissionState
 * service, which is created on first use. Requesting adds to the granted set unless the name is
 * refused, and Refuse removes it from there, so these methods never leave a name in both.
 */
#include "engine/device/permissions.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vexa {

PermissionState& Permission::state() {
    Engine& e = Engine::current();
    if (PermissionState* s = e.FindService<PermissionState>()) return *s;
    return e.SetService(std::make_unique<PermissionState>());
}

// Looks at recorded grants alone; a name in neither set reads as not authorized.
bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
    return state().granted.count(permission) > 0;
}

bool Permission::RequestUserPermission(const std::string& permission) {
    PermissionState& s = state();
    s.requests.push_back(permission);
    if (s.refused.count(permission)) {
        Log::Warning("permission: " + permission + " requested: refused");
        return false;
    }
    s.granted.insert(permission);
    Log::Message("permission: " + permission + " requested: granted");
    return true;
}

void Permission::Refuse(const std::string& permission) {
    PermissionState& s = state();
    s.refused.insert(permission);
    s.granted.erase(permission);
}

}  // namespace vexa
