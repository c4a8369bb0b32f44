// Google sign-in as a native app does it: OpenID Connect's authorization code with PKCE in the system browser,
// returning to the game through a deep link of its own scheme. The ID token it yields is checked by the game's
// server, not here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/system/task.h"

namespace velmora::services {

struct GoogleSignInConfiguration {
    std::string webClientId;
    bool useGameSignIn = false;
    bool requestEmail = false;
    bool requestIdToken = false;
    // The OpenID Connect issuer, whose discovery document names the pages, and the scheme it returns to.
    std::string issuer;
    std::string redirectScheme;
};

struct GoogleUser {
    std::string idToken;
    std::string email;
    std::string authCode;
};

class GoogleSignIn {
public:
    static GoogleSignIn& Default();
    ~GoogleSignIn();

    bool HasConfiguration() const { return _configuration.has_value(); }
    // Set once: a later call changes nothing.
    void Configure(GoogleSignInConfiguration configuration);

    // Opens the issuer's sign-in page. Fails when the player cancels, the page answers an error, or the code cannot
    // be exchanged; a sign-in begun before it is cancelled.
    Task<GoogleUser> SignIn();
    bool IsPending() const;
    // Pending and still waiting for the browser to come back with an answer.
    bool IsAwaitingReturn() const;
    void Cancel();

    // The address the issuer returns to.
    std::string RedirectAddress() const;

private:
    GoogleSignIn();
    struct Flow;
    void OnLink(const std::string& url);
    void Exchange(const std::string& code);

    std::optional<GoogleSignInConfiguration> _configuration;
    std::shared_ptr<Flow> _flow;
    struct Listening;
    std::unique_ptr<Listening> _listening;
};

}  // namespace velmora::services
