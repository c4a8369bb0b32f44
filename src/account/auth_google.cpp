// Google sign-in, and the migration of accounts that still carry a Google or an Apple sign-in onto an e-mail or a VK
// ID sign-in: the account keeps its user id, and with it its cloud record.
#include "account/auth.h"
#include "account/await_task.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "platform/engine/time.h"
#include "platform/services/authentication.h"
#include "platform/services/google_sign_in.h"
#include "platform/system/log.h"

namespace velmora {
namespace {

using account::IAwait;
using services::AuthUser;
using services::GoogleUser;

// Coming back from the browser without an answer counts as cancelled once this much has passed: the answer may
// still be on its way through the deep link when the window regains focus.
constexpr double kReturnGraceSeconds = 3.0;

services::GoogleSignIn& Google() {
    return services::GoogleSignIn::Default();
}

bool HasProvider(const AuthUser& user, std::string_view provider) {
    return std::find(user.providers.begin(), user.providers.end(), provider) != user.providers.end();
}

}  // namespace

void Auth::BuildGoogleConfiguration() {
    const BuildSettings& settings = Services().settings;
    _configuration = {.webClientId = GoogleWebAPI,
                      .requestIdToken = true,
                      .issuer = settings.googleIssuer,
                      .redirectScheme = settings.googleRedirectScheme};
}

void Auth::SignInGoogleClick() {
    if (!Google().HasConfiguration()) {
        services::GoogleSignInConfiguration configuration = _configuration;
        configuration.useGameSignIn = false;
        configuration.requestEmail = true;
        configuration.requestIdToken = true;
        Google().Configure(std::move(configuration));
    }
    _returnedFromBrowserAt.reset();
    Start(IGoogleSignIn(Google().SignIn()));
}

void Auth::OnPause(bool paused) {
    if (!paused && Google().IsAwaitingReturn()) _returnedFromBrowserAt = engine::time::RealNow();
}

// Each sign-in waits for its own task. One begun later cancels this one's, which then ends here without a word.
engine::Routine Auth::IGoogleSignIn(Task<GoogleUser> signIn) {
    const int attempt = ++_googleAttempt;
    co_await engine::Until([&] {
        return signIn.IsCompleted() || (_returnedFromBrowserAt && Google().IsAwaitingReturn() &&
                                        engine::time::RealNow() >= *_returnedFromBrowserAt + kReturnGraceSeconds);
    });
    if (attempt != _googleAttempt) co_return;
    if (!signIn.IsCompleted()) Google().Cancel();
    OnGoogleAuthFinished(signIn);
}

void Auth::OnGoogleAuthFinished(const Task<GoogleUser>& task) {
    if (!task.Succeeded()) {
        Show(_windowSignIn);
        return;
    }
    const GoogleUser& google = task.Result();
    Start(IAwait<AuthUser>(services::Authentication::Default().SignInWithGoogle(google.idToken, google.authCode),
                           [this](const Task<AuthUser>& signIn) {
                               if (!signIn.Succeeded()) {
                                   // Without a window the player would be left at a blank start; this one offers to try
                                   // again.
                                   log::Warning("[Auth] Google sign-in was not accepted");
                                   Show(_windowSignIn);
                                   return;
                               }
                               Data_Main::UserEmail = signIn.Result().email;
                               Events_Manager::OnUID_IsGet(signIn.Result().uid);
                           }));
}

void Auth::MigrateLinkedUser(const AuthUser& user) {
    const bool hasApple = HasProvider(user, services::kAppleProvider);
    const bool hasGoogle = HasProvider(user, services::kGoogleProvider);
    log::Info("[Migration] Email привязан. Apple: {}, Google: {}", hasApple ? "True" : "False",
              hasGoogle ? "True" : "False");
    // The run that found the migration resumed nobody, so the receipt address comes from the linked account.
    Data_Main::UserEmail = user.email.empty() ? Services().settings.placeholderEmail : user.email;
    UnlinkAppleThenGoogle(hasApple, hasGoogle, user.uid);
}

void Auth::UnlinkAppleThenGoogle(bool hasApple, bool hasGoogle, const std::string& uid) {
    if (!hasApple) {
        UnlinkGoogleAndFinish(hasGoogle, uid);
        return;
    }
    Start(IAwait<AuthUser>(services::Authentication::Default().Unlink(std::string(services::kAppleProvider)),
                           [this, hasGoogle, uid](const Task<AuthUser>& task) {
                               if (task.Succeeded()) {
                                   log::Info("[Migration] Apple ID успешно отвязан.");
                               } else {
                                   log::Error("[Migration] Не удалось отвязать Apple: {}", task.Error().message);
                               }
                               UnlinkGoogleAndFinish(hasGoogle, uid);
                           }));
}

void Auth::UnlinkGoogleAndFinish(bool hasGoogle, const std::string& uid) {
    if (!hasGoogle) {
        FinishMigration(uid);
        return;
    }
    Start(IAwait<AuthUser>(services::Authentication::Default().Unlink(std::string(services::kGoogleProvider)),
                           [this, uid](const Task<AuthUser>& task) {
                               if (task.Succeeded()) {
                                   log::Info("[Migration] Google успешно отвязан.");
                               } else {
                                   log::Error("[Migration] Не удалось отвязать Google: {}", task.Error().message);
                               }
                               FinishMigration(uid);
                           }));
}

void Auth::FinishMigration(const std::string& uid) {
    _isMigrationActive = false;
    Events_Manager::OnCloseAuthWindow();
    Events_Manager::OnUID_IsGet(uid);
}

}  // namespace velmora
