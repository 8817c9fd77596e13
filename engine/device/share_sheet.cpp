/*
 * Gathers files, a subject and a text, then shares them in one go. Share takes the gathered
 * content out of the state, checks every file, copies each one unless the app is headless, and
 * only then logs and stores the records. Each shared file gets its own record with the same
 * subject and text, and the history outlives Clear.
 */
#include "engine/device/share_sheet.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

// Fails with the reason when the file cannot be shared.
bool CheckShareable(const std::string& path, std::string& reason) {
    std::error_code ec;
    const fs::path p(path);
    // The order matters: the size is asked only of something known to be a regular file. A file of
    // exactly kMaxFileBytes still passes.
    if (path.empty()) reason = "no file name";
    else if (!fs::exists(p, ec)) reason = "the file does not exist";
    else if (!fs::is_regular_file(p, ec)) reason = "not a regular file";
    else if (const auto size = fs::file_size(p, ec); ec) reason = ec.message();
    else if (size > ShareSheet::kMaxFileBytes) reason = "the file is too big to share";
    else return true;
    return false;
}

// "<shares>/<name>", or "<stem> (2)<ext>" and so on when earlier shares took the name.
fs::path FreeName(const fs::path& folder, const fs::path& source) {
    // Only the last part of the path is kept: "/a/b.png" gives "b.png", and a path ending in a
    // slash gives an empty name.
    fs::path name = source.filename();
    // The copy always lands inside the folder, whatever the given path looked like.
    if (name.empty() || name == "." || name == "..") name = "shared-file";
    std::error_code ec;
    fs::path target = folder / name;
    // Each try is built from the original name, so the numbers do not pile up: "a.png", "a
    // (2).png", "a (3).png".
    for (int n = 2; fs::exists(target, ec); ++n)
        target = folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
    return target;
}

bool CopyToShares(const std::string& file, std::string& copiedTo) {
    const fs::path folder = fs::path(Application::persistentDataPath()) / "shares";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("share: cannot make " + folder.string() + ": " + ec.message());
        return false;
    }
    const fs::path target = FreeName(folder, fs::path(file));
    // With no options set, copying onto an existing file is an error, so a target that appeared
    // since FreeName looked is not overwritten.
    fs::copy_file(fs::path(file), target, fs::copy_options::none, ec);
    if (ec) {
        Log::Error("share: cannot copy " + file + " to " + target.string() + ": " + ec.message());
        return false;
    }
    copiedTo = target.string();
    return true;
}

}  // namespace

ShareSheetState& ShareSheet::state() {
    Engine& e = Engine::current();
    if (ShareSheetState* s = e.FindService<ShareSheetState>()) return *s;
    return e.SetService(std::make_unique<ShareSheetState>());
}

void ShareSheet::AddFile(const std::string& path) { state().files.push_back(path); }
void ShareSheet::SetSubject(const std::string& subject) { state().subject = subject; }
void ShareSheet::SetText(const std::string& text) { state().text = text; }

void ShareSheet::Clear() {
    ShareSheetState& s = state();
    s.files.clear();
    s.subject.clear();
    s.text.clear();
}

bool ShareSheet::Share() {
    ShareSheetState& s = state();
    // Copied out because Clear empties the same state, and it runs before the checks so that a
    // failed share leaves nothing behind for the next one.
    const std::vector<std::string> files = s.files;
    const std::string subject = s.subject, text = s.text;
    Clear();
    if (files.empty() && subject.empty() && text.empty()) {
        Log::Error("share: nothing to share");
        return false;
    }
    for (const std::string& file : files) {
        std::string reason;
        if (!CheckShareable(file, reason)) {
            Log::Error("share: cannot share '" + file + "': " + reason);
            return false;
        }
    }
    // Records wait here until every copy has worked, so a failure halfway adds nothing to the
    // history.
    std::vector<ShareRecord> records;
    if (files.empty()) records.push_back({"", subject, text, ""});
    for (const std::string& file : files) {
        ShareRecord record{file, subject, text, ""};
        if (!Application::isHeadless() && !CopyToShares(file, record.copiedTo)) return false;
        records.push_back(std::move(record));
    }
    for (const ShareRecord& r : records) {
        Log::Message("share: file='" + r.file + "' subject='" + r.subject + "' text='" + r.text + "'" +
                     (r.copiedTo.empty() ? std::string() : " copied to '" + r.copiedTo + "'"));
        s.history.push_back(r);
    }
    return true;
}

}  // namespace vexa
