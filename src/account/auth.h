// The sign-in service: on every load of the start scene it starts the hosted backend, reads the login strategy from
// remote configuration, and resumes the signed-in user or leads the player to a sign-in method. Every successful
// sign-in raises `UID_IsGet`, with which the start-up chain loads the user's record. It is reached only through the
// bus.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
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

    bool IsMigrationActive() const { return _isMigrationActive; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine IRemoteConfig(Task<> done);
    engine::Routine IRegister(std::string email, std::string password, bool isGuest);
    void SignedIn(const services::AuthUser& user);
    static void Show(const engine::Ref<engine::Object>& window);

    engine::Ref<engine::Object> _windowSignIn;
    engine::Ref<engine::Object> _windowSelectAuthRussia;
    engine::Ref<engine::Object> _windowLinkAuthRussia;
    std::string GoogleWebAPI;
    services::Authentication* _auth = nullptr;
    Task<> _currentTask;
    bool _isNoFirstRunGame = false;
    std::string _loginStrategy = "google_apple_first";
    bool _remoteConfigLoaded = false;
    bool _isMigrationActive = false;
    Subscription _sceneLoaded;
};

}  // namespace velmora
