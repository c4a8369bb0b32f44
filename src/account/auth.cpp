/*
 * Runs the start of a session: it readies the backend, chooses a login strategy and then resumes a
 * user, opens a window or begins Google sign-in. GetUID drives this as a routine, from the first
 * frame and again whenever scene 0 loads. It waits for IRemoteConfig, which reports through
 * _remoteConfigLoaded whether fetched values may be used. The outcome leaves through
 * Events_Manager, and _isMigrationActive tells the later linking step that old providers must
 * still be removed.
 */
#include "account/auth.h"

#include <cstdlib>

#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "core/keep_one.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/engine/window.h"
#include "platform/services/authentication.h"
#include "platform/services/remote_config.h"
#include "platform/system/deep_links.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"

namespace velmora {
namespace {

using engine::Routine;
using engine::Until;

constexpr std::string_view kEmailFirst = "email_phone_first";
using services::kAppleProvider;
using services::kGoogleProvider;
constexpr int kFetchTimeoutMilliseconds = 5000;
constexpr int kMinimumFetchIntervalMilliseconds = 3600;

}  // namespace

// The VK settings are copied first, so they are in place when a link that launched the game is
// handled a few lines below.
void Auth::OnCreate() {
    const BuildSettings& settings = Services().settings;
    _vkClientId = settings.vkClientId;
    _vkScheme = "vk" + settings.vkClientId;
    _vkHost = settings.vkLinkHost;
    _deepLinks = deep_links::Activated().Subscribe([this](const std::string& url) { OnDeepLinkActivated(url); });
    if (!deep_links::LaunchAddress().empty()) OnDeepLinkActivated(deep_links::LaunchAddress());
    Subscribe(Events_Manager::SignInVK, &Auth::StartVKAuth);
    Subscribe(Events_Manager::SignInGuest, &Auth::SignInAnonymous);
    Subscribe(Events_Manager::SignInEmail, &Auth::SignInWithEmail);
    Subscribe(Events_Manager::RegisterEmail, &Auth::RegisterWithEmail);
    Subscribe(Events_Manager::WindowAuthVisibleSelect, &Auth::WindowAuthVisibleSelect);
    Subscribe(Events_Manager::LinkAuthEmail, &Auth::LinkEmailAndPassword);
    _sceneLoaded = engine::Stage::Get().ActiveSceneChanged.Subscribe([this](int scene) { OnSceneLoaded(scene); });
    // Only the instance that KeepOne accepts goes on to take the Google and quit events and the
    // web client id, which BuildGoogleConfiguration reads later.
    if (!KeepOne(*this, Instance)) return;
    Subscribe(Events_Manager::AuthGoogle, &Auth::SignInGoogleClick);
    Subscribe(Events_Manager::QuitGame, &Auth::QuitGame);
    GoogleWebAPI = Services().settings.googleWebClientId;
}

// GetUID comes last because it may open one of the windows found here or start Google sign-in,
// which copies the configuration built here.
void Auth::OnFirstFrame() {
    FindUI_Windows();
    BuildGoogleConfiguration();
    Start(GetUID());
}

// Both callbacks capture this object, so their subscriptions are dropped before it goes away.
void Auth::OnDestroyed() {
    _sceneLoaded = Subscription();
    _deepLinks = Subscription();
    ReleaseOne(*this, Instance);
}

// GetUID sets _isNoFirstRunGame, so a scene event that arrives before the first frame does not
// start a second run beside the one from OnFirstFrame. The windows are looked up again because the
// held references are weak and the scene has been loaded anew.
void Auth::OnSceneLoaded(int scene) {
    if (scene != 0 || !_isNoFirstRunGame || Instance != this) return;
    FindUI_Windows();
    Start(GetUID());
}

Routine Auth::GetUID() {
    _isNoFirstRunGame = true;
    _currentTask = services::Authentication::Default().CheckDependencies();
    co_await Until([this] { return _currentTask.IsCompleted(); });
    Events_Manager::OnBackendInitCompleted();
    _auth = &services::Authentication::Default();

    const Task<> remoteConfig = LoadRemoteConfigWithTimeoutAsync();
    co_await engine::Completed(remoteConfig);
    // Without a loaded configuration the strategy keeps the value it had, which is
    // "google_apple_first" to begin with. The country check follows, so a Russian locale overrides
    // whatever was configured.
    if (_remoteConfigLoaded) _loginStrategy = services::RemoteConfig::Default().GetString("login_strategy");
    if (GetSystemCountry() == "RU") _loginStrategy = kEmailFirst;
    const bool isEmailFirst = _loginStrategy == kEmailFirst;
    if (isEmailFirst) Data_Main::_isRussianUser = true;

    if (const auto user = _auth->CurrentUser()) {
        // One Google or Apple provider is enough to stop the resume, even if the account has other
        // sign-ins too. No user id is announced on this path; that waits until the player has
        // linked a new sign-in and the migration finishes.
        if (isEmailFirst) {
            for (const std::string& provider : user->providers) {
                if (provider == kGoogleProvider || provider == kAppleProvider) {
                    _isMigrationActive = true;
                    Show(_windowLinkAuthRussia);
                    co_return;
                }
            }
        }
        Data_Main::UserEmail = user->email.empty() ? Services().settings.placeholderEmail : user->email;
        Events_Manager::OnUID_IsGet(user->uid);
    } else if (isEmailFirst) {
        Show(_windowSelectAuthRussia);
    } else {
        SignInGoogleClick();
    }
}

// The routine completes its own copy of the handle, and that is what ends the caller's wait on the
// returned one.
Task<> Auth::LoadRemoteConfigWithTimeoutAsync() {
    Task<> done;
    Start(IRemoteConfig(done));
    return done;
}

// Every path must complete the task, since GetUID waits for it without a time limit. A timeout or
// a failed fetch or activation still counts as success here and only clears _remoteConfigLoaded.
Routine Auth::IRemoteConfig(Task<> done) {
    services::RemoteConfig& config = services::RemoteConfig::Default();
    const Task<> settings = config.SetSettings(kFetchTimeoutMilliseconds, kMinimumFetchIntervalMilliseconds);
    co_await engine::Completed(settings);
    if (!settings.Succeeded()) {
        done.Fail(settings.Error());
        co_return;
    }
    const Task<> fetch = config.Fetch();
    // The limit covers the fetch alone, not the settings before it or the activation after it. A
    // fetch begun at 12.0 seconds is given up at 17.0, though it is not cancelled.
    const double deadline = engine::time::RealNow() + REMOTE_CONFIG_TIMEOUT;
    co_await Until([&] { return fetch.IsCompleted() || engine::time::RealNow() >= deadline; });
    if (!fetch.IsCompleted()) {
        log::Warning("[Auth] Remote Config timed out (Local timer).");
        _remoteConfigLoaded = false;
    } else if (!fetch.Succeeded()) {
        log::Warning("[Auth] Remote Config fetch failed with exception: {}", fetch.Error().message);
        _remoteConfigLoaded = false;
    } else {
        const Task<bool> activate = config.Activate();
        co_await engine::Completed(activate);
        if (activate.Succeeded()) {
            _remoteConfigLoaded = true;
            log::Info("[Auth] Remote Config loaded and activated successfully.");
        } else {
            log::Error("[Auth] Remote Config critical error: {}", activate.Error().message);
            _remoteConfigLoaded = false;
        }
    }
    done.Succeed();
}

std::string Auth::GetSystemCountry() {
    // The interface culture, from the locale in the form "ru_RU.UTF-8".
    std::string culture;
    // The first variable that is set and not empty decides, in the order of precedence that POSIX
    // gives locale variables.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            culture = value;
            break;
        }
    }
    // "en_US.UTF-8" is cut to "en_US", becomes "en-US" and yields "US". A locale without a region,
    // such as "C" or plain "ru", has no dash and ends as "UNKNOWN", as does an empty one.
    culture = culture.substr(0, culture.find_first_of(".@"));
    std::replace(culture.begin(), culture.end(), '_', '-');
    if (text::Contains(text::Upper(culture), "-RU")) return "RU";
    if (const std::size_t dash = culture.rfind('-'); dash != std::string::npos)
        return text::Upper(culture.substr(dash + 1));
    return "UNKNOWN";
}

// A window that is not found leaves its earlier reference in place, and Show does nothing for a
// reference whose object is gone.
void Auth::FindUI_Windows() {
    engine::Object* canvas = engine::Stage::Get().Find("Canvas");
    if (!canvas) return;
    if (engine::Object* window = canvas->Child("LinkAuthRussian")) _windowLinkAuthRussia = window->Weak();
    if (engine::Object* window = canvas->Child("SignInAuthRussian")) _windowSelectAuthRussia = window->Weak();
    if (engine::Object* window = canvas->Child("SignIn")) _windowSignIn = window->Weak();
}

// Also called by IRegister, to bring a choice back after a failed guest registration.
void Auth::WindowAuthVisibleSelect() {
    Show(_isMigrationActive ? _windowLinkAuthRussia : _windowSelectAuthRussia);
}

void Auth::Show(const engine::Ref<engine::Object>& window) {
    if (engine::Object* object = window.Get()) object->SetActive(true);
}

void Auth::QuitGame() {
    engine::window::Quit();
}

}  // namespace velmora
