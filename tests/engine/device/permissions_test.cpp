/*
 * Exercises the permission store through its static calls: a request is answered at once and
 * remembered, a refusal overrides an earlier grant, and a rebuilt engine starts empty. Each test
 * reads both the answers and the traces left behind, in the request list or the log.
 */
#include "engine/device/permissions.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

class PermissionTest : public testing::EngineTest {};

TEST_F(PermissionTest, ARequestIsGrantedAtOnceAndRemembered) {
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::kCamera));
    EXPECT_TRUE(Permission::RequestUserPermission(Permission::kCamera));
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::kCamera));
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::kExternalStorageWrite));
    // The three queries in this test leave no entry; the list holds just the one real request.
    EXPECT_EQ(Permission::state().requests, std::vector<std::string>{Permission::kCamera});
    EXPECT_TRUE(Log::Contains(std::string("permission: ") + Permission::kCamera + " requested: granted"));
}

TEST_F(PermissionTest, ARefusedPermissionIsTakenBackAndNeverGranted) {
    Permission::RequestUserPermission(Permission::kExternalStorageRead);
    // Refusing after a grant covers both halves: the existing grant goes, and the later request
    // fails.
    Permission::Refuse(Permission::kExternalStorageRead);
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::kExternalStorageRead));
    EXPECT_FALSE(Permission::RequestUserPermission(Permission::kExternalStorageRead));
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::kExternalStorageRead));
    EXPECT_TRUE(Log::Contains("requested: refused", LogLevel::Warning));
}

TEST_F(PermissionTest, EachEngineStartsWithNothingGranted) {
    Permission::RequestUserPermission(Permission::kCamera);
    // The old engine must be gone before its successor is built; assigning directly would let both
    // exist for a moment.
    engine_.reset();
    engine_ = std::make_unique<Engine>(clock_);
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::kCamera));
    EXPECT_TRUE(Permission::state().requests.empty());
}

}  // namespace
}  // namespace vexa
