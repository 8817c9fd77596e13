/*
 * Checks that the atomic writers replace a file whole or leave the old one untouched. Each writer
 * puts the new content in a temporary beside the target, named by a suffix, and then renames it
 * over the target. The tests make these steps fail one by one, through a size limit, a blocked
 * folder, a taken temporary name and a target that cannot be replaced. They then look at the
 * reported failure, the old content and the names left in the folder.
 */
#include "engine/core/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/net/net_test_support.h"
#include "tests/support/case_names.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
using Failure = AtomicWriteResult::Failure;

std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The names in a folder, so a left-over temporary shows.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    nettest::ScratchDir dir_;
    // Must stay below dir_: members are initialised in order of declaration, and this one writes
    // into that folder. The target therefore exists before each test starts.
    std::string target_ = dir_.Write("skin.png", "the old skin, whole");
};

struct WriteCase {
    const char* name;
    std::function<AtomicWriteResult(const std::string& path)> write;
    std::string expected;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileWriteTest : public AtomicFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(AtomicFileWriteTest, ReplacesTheOldFileAndLeavesNothingBeside) {
    const AtomicWriteResult result = GetParam().write(target_);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.failure, Failure::None);
    EXPECT_EQ(nettest::ReadFile(target_), GetParam().expected);
    // Comparing the whole set of names catches a left-over temporary under whatever suffix the
    // case used.
    EXPECT_EQ(NamesIn(dir_.path()), std::set<std::string>{"skin.png"});
}

const std::string kLong(200000, 'x');  // longer than one write call is sure to take

INSTANTIATE_TEST_SUITE_P(
    Writers, AtomicFileWriteTest,
    ::testing::Values(
        WriteCase{"Bytes", [](const std::string& p) { return WriteFileAtomically(p, BytesOf("new")); }, "new"},
        WriteCase{"Text", [](const std::string& p) { return WriteTextAtomically(p, "a\nb\n"); }, "a\nb\n"},
        WriteCase{"PiecesInOrder",
                  [](const std::string& p) {
                      const auto head = BytesOf("head|"), body = BytesOf("body");
                      return WritePiecesAtomically(p, {head, body});
                  },
                  "head|body"},
        WriteCase{"SyncedWithItsOwnSuffix",
                  [](const std::string& p) { return WriteTextAtomically(p, "synced", {.suffix = ".part", .sync = true}); },
                  "synced"},
        WriteCase{"EmptyFile", [](const std::string& p) { return WriteTextAtomically(p, ""); }, ""},
        WriteCase{"LongFile", [](const std::string& p) { return WriteTextAtomically(p, kLong); }, kLong}),
    testing::ByName());

TEST_F(AtomicFileTest, MakesAMissingFolder) {
    // Two levels are missing, so making just the last folder would not be enough.
    const std::string path = (dir_.path() / "a" / "b" / "list.txt").string();
    ASSERT_TRUE(WriteTextAtomically(path, "keys"));
    EXPECT_EQ(nettest::ReadFile(path), "keys");
    EXPECT_EQ(NamesIn(dir_.path() / "a" / "b"), std::set<std::string>{"list.txt"});
}

// Sets a file size limit for this process and lets a write past it fail instead of killing it.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, since SIGXFSZ kills the process by default;
    // once ignored, the write fails with EFBIG. Only the soft limit is lowered, because a process
    // without privileges could not raise the hard limit again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit goes back up before the signal gets its old handler
    // again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(AtomicFileTest, AWriteThatFailsHalfWayKeepsTheOldFileAndRemovesTheTemporary) {
    AtomicWriteResult result;
    {
        FileSizeLimit limit(4096);  // a disk that fills up part-way through the new file
        result = WriteTextAtomically(target_, kLong, {.sync = true});
    }
    EXPECT_EQ(result.failure, Failure::Write);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    // The result still names the temporary after it has been removed; with no suffix given it is
    // the target plus .tmp.
    EXPECT_EQ(result.temporary, target_ + ".tmp");
    EXPECT_EQ(nettest::ReadFile(target_), "the old skin, whole");
    EXPECT_EQ(NamesIn(dir_.path()), std::set<std::string>{"skin.png"});
}

TEST_F(AtomicFileTest, AFolderThatCannotBeMadeFailsWithAReason) {
    const std::string blocked = dir_.Write("blocked", "a file, not a folder");
    // A plain file stands where a folder is needed, so making the data folder under it fails with
    // ENOTDIR, and the error must carry the system's own text for that.
    const AtomicWriteResult result = WriteTextAtomically(blocked + "/data/list.txt", "keys");
    EXPECT_EQ(result.failure, Failure::Write);
    EXPECT_EQ(result.error, std::error_code(ENOTDIR, std::generic_category()).message());
    EXPECT_EQ(nettest::ReadFile(blocked), "a file, not a folder");
}

TEST_F(AtomicFileTest, ATemporaryThatCannotBeOpenedLeavesWhatWasThere) {
    // A folder cannot be opened for writing, so the failure comes before the writer has made
    // anything. Cleaning up must cover only a temporary it created.
    fs::create_directory(target_ + ".tmp");  // someone else's folder where the temporary would go
    const AtomicWriteResult result = WriteTextAtomically(target_, "new");
    EXPECT_EQ(result.failure, Failure::Write);
    EXPECT_EQ(nettest::ReadFile(target_), "the old skin, whole");
    EXPECT_TRUE(fs::is_directory(target_ + ".tmp")) << "not ours to remove";
}

TEST_F(AtomicFileTest, ARenameThatFailsRemovesTheTemporary) {
    const fs::path folder = dir_.path() / "taken";
    fs::create_directories(folder / "inside");  // a folder with things in it cannot be renamed over
    const AtomicWriteResult result = WriteTextAtomically(folder.string(), "new", {.suffix = ".part"});
    // Writing taken.part succeeds and only the rename fails, hence Replace and not Write. The
    // temporary is complete by then and still has to go.
    EXPECT_EQ(result.failure, Failure::Replace);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_EQ(NamesIn(dir_.path()), (std::set<std::string>{"skin.png", "taken"}));
}

TEST_F(AtomicFileTest, AnEmptySuffixIsRefusedWithoutTouchingTheFile) {
    // With an empty suffix the temporary would be the target itself, and opening it would destroy
    // the old content before the new was written.
    const AtomicWriteResult result = WriteTextAtomically(target_, "new", {.suffix = ""});
    EXPECT_EQ(result.failure, Failure::Write);
    EXPECT_EQ(nettest::ReadFile(target_), "the old skin, whole");
}

}  // namespace
}  // namespace vexa
