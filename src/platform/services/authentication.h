// The hosted authentication service: e-mail-and-password accounts, linked credentials, and the signed-in user, who
// is remembered across launches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/system/task.h"

namespace velmora::services {

// The service's error codes, carried as TaskError::code.
namespace auth_error {
inline constexpr int kGeneralFailure = 1;
inline constexpr int kEmailAlreadyInUse = 8;
inline constexpr int kInvalidEmail = 9;
inline constexpr int kWeakPassword = 10;
inline constexpr int kWrongPassword = 12;
inline constexpr int kTooManyRequests = 13;
inline constexpr int kUserNotFound = 14;
inline constexpr int kProviderAlreadyLinked = 15;
inline constexpr int kInvalidToken = 16;
// The server's answers to a database request that the user may not make, or that is malformed.
inline constexpr int kForbidden = 17;
inline constexpr int kBadRequest = 18;

// "WrongPassword" and so on, for log lines.
std::string Name(int code);
}  // namespace auth_error

inline constexpr std::string_view kPasswordProvider = "password";
inline constexpr std::string_view kGoogleProvider = "google.com";
inline constexpr std::string_view kAppleProvider = "apple.com";

struct AuthUser {
    std::string uid;
    std::string email;
    // The ids of the account's sign-in providers, such as "password" or "google.com".
    std::vector<std::string> providers;
};

class Authentication {
public:
    static Authentication& Default();

    // Completes once the service can be used. Its outcome says nothing the game relies on.
    Task<> CheckDependencies();
    // The user signed in on this device, if any; known at once from the last launch.
    std::optional<AuthUser> CurrentUser() const;

    Task<AuthUser> SignIn(std::string email, std::string password);
    Task<AuthUser> CreateUser(std::string email, std::string password);
    // Signs in with a Google ID token, which the server checks; an account is made for a Google user it does not
    // know yet. The access token travels along and is not relied on.
    Task<AuthUser> SignInWithGoogle(std::string idToken, std::string accessToken);
    // Adds an e-mail credential to the signed-in user, who keeps their id.
    Task<AuthUser> LinkEmail(std::string email, std::string password);
    Task<AuthUser> Unlink(std::string provider);
    Task<> DeleteUser();
    void SignOut();

    // The signed-in user's token, for the database; empty when nobody is signed in.
    std::string Token() const;
};

}  // namespace velmora::services
