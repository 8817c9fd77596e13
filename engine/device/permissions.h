#pragma once
// The operating system's permission check and request. On a desktop nothing asks the user: a request
// is answered at once, granted unless the permission was set to be refused (an option or a test), and
// every request and answer is logged and kept. The state belongs to the running engine.
#include <set>
#include <string>
#include <vector>

namespace vexa {

struct PermissionState {
    std::set<std::string> granted;
    std::set<std::string> refused;      // requests for these are answered no
    std::vector<std::string> requests;  // every request, in order
};

class Permission {
public:
    static constexpr const char* kCamera = "android.permission.CAMERA";
    static constexpr const char* kExternalStorageRead = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* kExternalStorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

    static PermissionState& state();

    static bool HasUserAuthorizedPermission(const std::string& permission);
    // Answered at once; true when granted. A refusal is logged as a warning.
    static bool RequestUserPermission(const std::string& permission);
    // Later requests for it are refused, and a grant already given is taken back.
    static void Refuse(const std::string& permission);
};

}  // namespace vexa
