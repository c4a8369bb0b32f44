// The sign-in service: on every load of the start scene it starts the hosted backend, reads the login strategy from
// remote configuration, and resumes the signed-in user or leads the player to a sign-in method. Every successful
// sign-in raises `UID_IsGet`, with which the start-up chain loads the user's record. It is reached only through the
// bus.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/services/google_sign_in.h"
#include "platform/system/task.h"

namespace velmora {

namespace services {
class Authentication;
struct AuthUser;
}  // namespace services

class Auth : public engine::Component {
public:
    static inline Auth* Instance = nullptr;
    static constexpr float REMOTE_CONFIG_TIMEOUT = 5.0f;

    engine::Routine GetUID();
    Task<> LoadRemoteConfigWithTimeoutAsync();
    static std::string GetSystemCountry();
    void FindUI_Windows();
    void WindowAuthVisibleSelect();
    void OnSceneLoaded(int scene);
    void QuitGame();

    void SignInAnonymous();
    void SignInWithEmail(std::string_view email, std::string_view password);
    void RegisterWithEmail(std::string_view email, std::string_view password);
    void LinkEmailAndPassword(std::string_view email, std::string_view password);

    // VK ID: the authorization-code flow with PKCE in the system browser, which returns through a deep link.
    void StartVKAuth(bool isLink);
    void OnDeepLinkActivated(const std::string& url);
    void SignInWithVk(const std::string& vkUserId);
    static std::string GenerateVerifier();
    static std::string GenerateChallenge(std::string_view verifier);
    static std::string GenerateState();
    static std::string RedirectAddress(std::string_view webPagesAddress);
    static std::string AuthorizeAddress(std::string_view vkIdAddress, std::string_view clientId, std::string_view state,
                                        std::string_view challenge, std::string_view redirectAddress);
    // The value of the query parameter of exactly that name, as it stands in the address; empty when absent.
    static std::string ExtractParam(std::string_view url, std::string_view name);
    // The member of a JSON object when it is a whole number, or a text of digits; empty otherwise.
    static std::string ExtractJsonValue(std::string_view json, std::string_view key);

    // Google sign-in and the migration off Google and Apple sign-ins.
    void SignInGoogleClick();
    void OnGoogleAuthFinished(const Task<services::GoogleUser>& task);
    void UnlinkAppleThenGoogle(bool hasApple, bool hasGoogle, const std::string& uid);
    void UnlinkGoogleAndFinish(bool hasGoogle, const std::string& uid);
    void FinishMigration(const std::string& uid);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnPause(bool paused) override;

private:
    engine::Routine IRemoteConfig(Task<> done);
    engine::Routine IRegister(std::string email, std::string password, bool isGuest);
    engine::Routine ExchangeCodeForToken(std::string code, std::string deviceId);
    bool IsVkLink(std::string_view url) const;
    void BuildGoogleConfiguration();
    engine::Routine IGoogleSignIn(Task<services::GoogleUser> signIn);
    void MigrateLinkedUser(const services::AuthUser& user);
    void SignedIn(const services::AuthUser& user);
    static void Show(const engine::Ref<engine::Object>& window);

    engine::Ref<engine::Object> _windowSignIn;
    engine::Ref<engine::Object> _windowSelectAuthRussia;
    engine::Ref<engine::Object> _windowLinkAuthRussia;
    std::string GoogleWebAPI;
    services::GoogleSignInConfiguration _configuration;
    std::optional<double> _returnedFromBrowserAt;
    int _googleAttempt = 0;
    services::Authentication* _auth = nullptr;
    Task<> _currentTask;
    bool _isNoFirstRunGame = false;
    std::string _loginStrategy = "google_apple_first";
    bool _remoteConfigLoaded = false;
    bool _isMigrationActive = false;
    std::string _vkClientId;
    std::string _vkScheme;
    std::string _vkHost;
    std::string _codeVerifier;
    std::optional<std::string> _savedState;
    bool _isVKLink = false;
    Subscription _sceneLoaded;
    Subscription _deepLinks;
};

}  // namespace velmora
