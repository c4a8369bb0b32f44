#include "platform/system/addresses_for_log.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

TEST(AddressesForLogTest, LinksKeepSchemeAndHostOnly) {
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {
        {"vk51900001://vk.velmora/auth?code=c&state=s&device_id=d", "vk51900001://vk.velmora"},
        {"vk51900001://vk.velmora?code=c", "vk51900001://vk.velmora"},
        {"local.velmora.game:/oauth2redirect?code=c&state=s", "local.velmora.game:"},
        {"http://user:password@example.org:8640/a?b", "http://example.org:8640"},
        {"no scheme at all?code=c", "(not a link)"},
        {":code=c", "(not a link)"},
    };
    for (const auto& c : cases) EXPECT_EQ(addresses_for_log::Link(c.url), c.logged) << c.url;
}

TEST(AddressesForLogTest, PagesKeepTheirPathOnly) {
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {
        {"http://127.0.0.1:8640/reset/request_reset.php?email=a%40b.ru", "/reset/request_reset.php"},
        {"http://127.0.0.1:8640/reset/new_password.php?token=t#top", "/reset/new_password.php"},
        {"http://127.0.0.1:8640?token=t", "/"},
        {"file:///tmp/page.html?token=t", "/tmp/page.html"},
        {"about:blank", "blank"},
    };
    for (const auto& c : cases) EXPECT_EQ(addresses_for_log::Path(c.url), c.logged) << c.url;
}

}  // namespace
}  // namespace velmora
