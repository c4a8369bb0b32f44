/*
 * Checks the values and parsers of the sign-in exchange: verifier, challenge, state, the authorize
 * address, and the readers of the redirect and of the JSON answer. The random values are tested by
 * length, alphabet and difference, the derived ones against exact text. Both readers report a
 * missing or unusable value as an empty string.
 */
#include <gtest/gtest.h>

#include <set>

#include "account/auth.h"
#include "platform/text/encodings.h"

namespace velmora {
namespace {

TEST(VkIdValues, TheVerifierIsFiftyCharactersOfItsAlphabetAndTheChallengeItsUnpaddedDigest) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string verifier = Auth::GenerateVerifier();
        ASSERT_EQ(verifier.size(), 50u);
        EXPECT_EQ(verifier.find_first_not_of(alphabet), std::string::npos) << verifier;
        // The set drops duplicates, so a size of 20 afterwards means that no two verifiers were
        // equal.
        seen.insert(verifier);
    }
    EXPECT_EQ(seen.size(), 20u);
    // The example pair of the PKCE standard.
    EXPECT_EQ(Auth::GenerateChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // The challenge length does not depend on the verifier: 256 digest bits at 6 bits a character
    // need 43 characters once the padding is left off.
    EXPECT_EQ(Auth::GenerateChallenge(Auth::GenerateVerifier()).size(), 43u);
    EXPECT_EQ(Auth::GenerateState().size(), 8u);
}

TEST(VkIdValues, TheAuthorizeAddressListsItsParametersInOrderWithTheRedirectEscaped) {
    const std::string redirect = Auth::RedirectAddress("https://web.example");
    EXPECT_EQ(redirect, "https://web.example/Test/vk_callback.html?oauth2_params=dmtpZC5wZXJzb25hbF9pbmZv");
    // The redirect has a query of its own. Its "?" and "=" must arrive as %3f and %3d, or they
    // would read as part of the outer query. The escapes are expected in lower-case hex.
    EXPECT_EQ(Auth::AuthorizeAddress("https://id.example", "51900001", "a1b2c3d4", "CHALLENGE", redirect),
              "https://id.example/authorize?state=a1b2c3d4&response_type=code&code_challenge=CHALLENGE"
              "&code_challenge_method=S256&client_id=51900001&redirect_uri=https%3a%2f%2fweb.example%2fTest%2f"
              "vk_callback.html%3foauth2_params%3ddmtpZC5wZXJzb25hbF9pbmZv&lang_id=0&scheme=bright_light");
}

TEST(VkIdValues, AQueryParameterIsMatchedByItsWholeNameAndReturnedAsItStands) {
    const struct {
        const char* url;
        const char* name;
        const char* value;
    } cases[] = {
        {"vk1://h/auth?code=abc&state=s1&device_id=d", "code", "abc"},
        {"vk1://h/auth?state=s1&code=abc", "code", "abc"},
        {"vk1://h/auth?code=a%2Fb+c", "code", "a%2Fb+c"},
        {"vk1://h/auth?xcode=evil&code=good", "code", "good"},
        {"vk1://h/auth?oauth_state=evil", "state", ""},
        {"vk1://h/auth?device_id=&code=1", "device_id", ""},
        {"vk1://h/auth?code=1", "device_id", ""},
        {"vk1://h/code=1", "code", ""},
    };
    // A name inside a longer one, such as "code" in "xcode", must not match, and text before the
    // "?" is not searched.
    for (const auto& c : cases) EXPECT_EQ(Auth::ExtractParam(c.url, c.name), c.value) << c.url << " " << c.name;
}

TEST(VkIdValues, TheUserIdIsReadWholeAsANumberOrATextOfDigitsAndAnythingElseIsNoId) {
    // The long id does not fit 32 bits, a nested "user_id" does not count, and an object cut off
    // before its closing brace gives nothing although the number is readable.
    const struct {
        const char* json;
        const char* id;
    } cases[] = {
        {R"({"user_id":1234})", "1234"},
        {R"({"user_id": 2234})", "2234"},
        {R"({"access_token":"x","user_id":98765432101})", "98765432101"},
        {R"({"user_id":"555"})", "555"},
        {R"({"user_id":"55a"})", ""},
        {R"({"user_id":-3})", ""},
        {R"({"user_id":12.5})", ""},
        {R"({"user_id":null})", ""},
        {R"({"error":"invalid_grant","error_description":"code is used"})", ""},
        {R"({"nested":{"user_id":7}})", ""},
        {R"(["user_id",7])", ""},
        {R"({"user_id":7)", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Auth::ExtractJsonValue(c.json, "user_id"), c.id) << c.json;
}

}  // namespace
}  // namespace velmora
