/*
 * Sets LC_ALL to one locale at a time and checks that the country comes from the part after the
 * underscore, without encoding or modifier.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "account/auth.h"

namespace velmora {
namespace {

TEST(SystemCountry, ComesFromTheInterfaceCulture) {
    const struct {
        const char* locale;
        const char* country;
    } cases[] = {
        {"ru_RU.UTF-8", "RU"}, {"en_ru", "RU"}, {"uk_UA.UTF-8", "UA"}, {"de_DE@euro", "DE"}, {"C", "UNKNOWN"},
    };
    for (const auto& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(Auth::GetSystemCountry(), c.country) << c.locale;
    }
    // Later tests in this process would otherwise run under the last locale.
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace velmora
