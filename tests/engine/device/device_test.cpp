#include "engine/device/device.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace vexa {
namespace {

class DeviceTest : public testing::EngineTest {};

TEST_F(DeviceTest, OpensOnlyWebLinks) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://www.tintoya.example/productos", true},
        {"HTTP://www.tintoya.example", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=x", false},
        {"intent://scan/#Intent;end", false},
        {"https://", false},
        {"https://a.example/x y", false},
        {"https://a.example/\n--flag", false},
        {"", false},
        {"www.tintoya.example", false},
    };
    for (const auto& c : cases) {
        Log::Clear();
        EXPECT_EQ(Device::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(Log::Contains("refused to open", LogLevel::Error), !c.opens) << c.url;
    }
    EXPECT_EQ(Device::state().openedUrls.size(), 2u);
}

TEST_F(DeviceTest, HandsLinksToTheOpener) {
    std::vector<std::string> opened;
    Device::state().urlOpener = [&](const std::string& u) {
        opened.push_back(u);
        return true;
    };
    Device::OpenURL("https://www.tintoya.example");
    Device::OpenURL("ftp://www.tintoya.example");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.tintoya.example"}));
}

}  // namespace
}  // namespace vexa
