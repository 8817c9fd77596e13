/*
 * Checks which links Device::OpenURL accepts and what happens to them afterwards. A table of good
 * and bad links compares the return value with the error log, then counts what landed in the
 * shared Device::state(). A second test installs its own opener there and looks at what reaches
 * it.
 */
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
        {"http:///etc/passwd", false},
        {"https:///", false},
        {"http://[::1", false},
        {"http://:80", false},
        {"http://@", false},
        {"https://x.y:99999/", false},
        {"https://x.y:0/", false},
        {"https://ejemplo\xE2\x80\xAEmoc.example/", false},
        {"https://ejemplo\xE2\x81\xA6.example/", false},
        {"https://ejemplo.example/\xE2\x80\x8F", false},
        {"https://ejemplo.example/\xC2\x85x", false},
        {"https://ejemplo.example/\x1b[2J", false},
        {"http:example.example", false},
        {"http:/p://[:1:]?:0", false},
        {"https:/tienda.example", false},
        {"https://[::1]:8080/ruta?x=1#y", true},
        {"https://usuario@tienda.example:443/", true},
        {"http://tienda.example/ni\xC3\xB1o", true},
    };
    for (const auto& c : cases) {
        // Clearing the log per row keeps an earlier refusal from satisfying, or spoiling, the log
        // check of the current link.
        Log::Clear();
        EXPECT_EQ(Device::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(Log::Contains("refused to open", LogLevel::Error), !c.opens) << c.url;
    }
    // Five rows expect true, so a refused link that was still recorded would raise this count.
    // Adding an accepted row means raising the number too.
    EXPECT_EQ(Device::state().openedUrls.size(), 5u);
}

TEST_F(DeviceTest, HandsLinksToTheOpener) {
    std::vector<std::string> opened;
    // The opener captures the local vector by reference, so it may only run while this test body
    // is active.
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
