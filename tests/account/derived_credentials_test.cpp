/*
 * Pins how account names and passwords are derived, since another result for the same input would
 * no longer match an existing account.
 */
#include <gmock/gmock.h>

#include "account/derived_credentials.h"
#include "platform/text/encodings.h"

namespace velmora::account {
namespace {

TEST(DerivedCredentials, APasswordIsTheFirstSixteenDigitsOfTheSaltedHash) {
    const std::string password = GenerateSecurePassword("device-1", "Salt");
    // The salt follows the device id with no separator, and 16 hex digits keep the first 8 bytes.
    EXPECT_EQ(password, text::Hex(text::Sha256("device-1Salt")).substr(0, 16));
    EXPECT_NE(password, GenerateSecurePassword("device-1", "OtherSalt"));
    EXPECT_EQ(GuestAddress("abc", "players.test"), "guest_abc@players.test");
    EXPECT_EQ(VkAddress("42", "players.test"), "vk_42@players.test");
}

TEST(DerivedCredentials, ATypedAddressOpensOneAccountWhateverItsCaseAndBlanks) {
    const std::string plain = EmailAccountAddress("anna@mail.ru", "mail.test");
    EXPECT_EQ(plain, ComputeSha256Hash("anna@mail.ru") + "@mail.test");
    // Trimming and lower-casing come before hashing; the tab counts as a blank.
    EXPECT_EQ(EmailAccountAddress("  Anna@Mail.RU \t", "mail.test"), plain);
    EXPECT_EQ(ComputeSha256Hash("").size(), 64u);
}

}  // namespace
}  // namespace velmora::account
