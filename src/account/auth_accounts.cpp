// The guest and e-mail accounts of the sign-in service: guest sign-in with its fall-back to registration, e-mail
// sign-in, registration, and linking an e-mail credential to the signed-in account.
#include "account/auth.h"
#include "account/await_task.h"
#include "account/derived_credentials.h"
#include "core/data_main.h"
#include "core/events_manager.h"
#include "core/game_services.h"
#include "platform/services/authentication.h"
#include "platform/services/services.h"
#include "platform/system/device_id.h"
#include "platform/system/log.h"

namespace velmora {
namespace {

using engine::Routine;
using engine::Until;
namespace auth_error = services::auth_error;

using account::IAwait;

}  // namespace

// The address is stored before the id is announced, so that whatever reacts to the id already
// finds it in Data_Main.
void Auth::SignedIn(const services::AuthUser& user) {
    Data_Main::UserEmail = user.email.empty() ? Services().settings.placeholderEmail : user.email;
    Events_Manager::OnCloseAuthWindow();
    Events_Manager::OnUID_IsGet(user.uid);
}

// Guest sign-in asks the player for nothing: address and password both come from the device id and
// the build settings. A returning guest is found only if the same inputs give the same pair again,
// so changing the mail domain or the salt cuts existing guests off from their accounts.
void Auth::SignInAnonymous() {
    const std::string deviceId = device_id::Get(services::CurrentSettings().deviceFolder);
    std::string email = account::GuestAddress(deviceId, Services().settings.derivedMailDomain);
    std::string password = account::GenerateSecurePassword(deviceId, Services().settings.passwordSalt);
    // The address is left out: the guest's password derives from the device id that it holds.
    log::Info("[Auth] Запуск гостевого входа по Device ID");
    // The callback keeps its own copies of the address and password, because it runs after this
    // function has returned. It does not look at the error code: any failed sign-in goes on to
    // registration, and if that fails as well IRegister reopens the choice window.
    Start(IAwait<services::AuthUser>(services::Authentication::Default().SignIn(email, password),
                                     [this, email, password](const Task<services::AuthUser>& task) {
                                         if (task.Succeeded()) {
                                             log::Info("[Auth] Старый гостевой профиль найден. Входим.");
                                             SignedIn(task.Result());
                                             return;
                                         }
                                         log::Info("[Auth] Новый гость. Регистрируем профиль.");
                                         Start(IRegister(email, password, true));
                                     }));
}

// Success ends in SignedIn, which closes the window. A failure only sets the error text and sends
// no close event, so the player can try again.
void Auth::SignInWithEmail(std::string_view email, std::string_view password) {
    Start(IAwait<services::AuthUser>(
        services::Authentication::Default().SignIn(std::string(email), std::string(password)),
        [this](const Task<services::AuthUser>& task) {
            if (task.Succeeded()) {
                SignedIn(task.Result());
                return;
            }
            const int code = task.Error().code;
            // A lockout gets its own message, since retyping the password would not help. Every
            // other code shares the general text below, and its name goes only to the log.
            if (code == auth_error::kTooManyRequests) {
                log::Warning("[Auth] Too many wrong passwords: the address is locked out");
                Events_Manager::OnSetAuthErrorText(
                    "Слишком много неверных попыток. Доступ временно заблокирован, "
                    "попробуйте позже.");
                return;
            }
            log::Warning("[Auth] Неудачная попытка входа: {}", auth_error::Name(code));
            Events_Manager::OnSetAuthErrorText("Неверный Email или пароль!");
        }));
}

void Auth::RegisterWithEmail(std::string_view email, std::string_view password) {
    Start(IRegister(std::string(email), std::string(password), false));
}

// The strings are taken by value because the routine is suspended while the account is created,
// and views of the caller's text could dangle by then. The guest flag matters only on failure.
Routine Auth::IRegister(std::string email, std::string password, bool isGuest) {
    const Task<services::AuthUser> task = services::Authentication::Default().CreateUser(email, password);
    co_await engine::Completed(task);
    if (task.Succeeded()) {
        log::Info("Registration succes");
        SignedIn(task.Result());
        co_return;
    }
    log::Error("Registration failed: {}", task.Error().message);
    // The choice window closed when the guest button was pressed; without it the player would be left with nothing.
    if (isGuest) WindowAuthVisibleSelect();
}

// Linking adds an e-mail sign-in to the current account instead of opening another one, so without
// a signed-in user there is nothing to do and the call ends silently.
void Auth::LinkEmailAndPassword(std::string_view email, std::string_view password) {
    if (!services::Authentication::Default().CurrentUser()) return;
    Start(IAwait<services::AuthUser>(
        services::Authentication::Default().LinkEmail(std::string(email), std::string(password)),
        [this](const Task<services::AuthUser>& task) {
            if (!task.Succeeded()) {
                const int code = task.Error().code;
                // Both codes mean that this link cannot be made however often it is tried, so they
                // share one message; other failures are logged and get a general one.
                if (code == auth_error::kProviderAlreadyLinked || code == auth_error::kEmailAlreadyInUse) {
                    Events_Manager::OnSetAuthErrorText("Этот Email уже используется другим игроком!");
                } else {
                    log::Error("Link email failed: {}", task.Error().message);
                    Events_Manager::OnSetAuthErrorText("Ошибка привязки аккаунта.");
                }
                return;
            }
            Events_Manager::OnCloseAuthWindow();
            // During a migration the user id must not be announced yet: MigrateLinkedUser first
            // removes the Apple and Google sign-ins, and FinishMigration announces it at the end.
            // The return keeps it from being announced twice. FinishMigration also sends the close
            // event again, so its receivers see it two times on this path.
            if (_isMigrationActive) {
                MigrateLinkedUser(task.Result());
                return;
            }
            // Outside a migration the remaining steps match SignedIn, except that the window has
            // already been closed above.
            Data_Main::UserEmail =
                task.Result().email.empty() ? Services().settings.placeholderEmail : task.Result().email;
            Events_Manager::OnUID_IsGet(task.Result().uid);
        }));
}

}  // namespace velmora
