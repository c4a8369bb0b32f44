/*
 * Runs the email form's check over a table and compares submit state, message and caption row by
 * row. The repeat field selects the caption: empty means signing in, filled means registering, and
 * link mode gives none.
 */
#include <gmock/gmock.h>

#include "account/email_form.h"

namespace velmora::account {
namespace {

// A form may be blocked without a message: a five-character password with an empty repeat, or an
// empty address. A differing repeat or a short registering password does name its error.
TEST(EmailForm, TheFirstFailingRuleDecidesTheMessageAndTheSubmit) {
    // An address needs one @, text before it, and a dot after it with at least one character on
    // each side, none of them blank. So a@..b passes, its first dot counting as the character
    // before the second, while a@.bc fails. The no-break space counts as blank too.
    const struct {
        const char* email;
        const char* password;
        const char* confirmation;
        bool isLink;
        bool enabled;
        const char* error;
        const char* caption;
    } cases[] = {
        {"anna@mail.ru", "12345", "", false, false, "", "Войти"},
        {"anna@mail.ru", "123456", "", false, true, "", "Войти"},
        {"anna@mail.ru", "123456", "1", false, false, "Пароли не совпадают", "Зарегистрироваться"},
        {"anna@mail.ru", "12345", "12345", false, false, "Кол-во символов в пароле должно быть не менее 6",
         "Зарегистрироваться"},
        {"anna@mailru", "123456", "", false, false, "Некорректный формат Email", "Войти"},
        {"an na@mail.ru", "123456", "", false, false, "Некорректный формат Email", "Войти"},
        {"an\u00A0na@mail.ru", "123456", "", false, false, "Некорректный формат Email", "Войти"},
        {"", "123456", "", false, false, "", "Войти"},
        {"anna@mail.ru", "123456", "", true, true, "", nullptr},
        {"анна@почта.рф", "пароль", "пароль", false, true, "", "Зарегистрироваться"},
        {"a@b.c.", "123456", "", false, true, "", "Войти"},
        {"a@..b", "123456", "", false, true, "", "Войти"},
        {"a@.bc", "123456", "", false, false, "Некорректный формат Email", "Войти"},
        {"a@b@c.d", "123456", "", false, false, "Некорректный формат Email", "Войти"},
        {"@b.cd", "123456", "", false, false, "Некорректный формат Email", "Войти"},
    };
    for (const auto& c : cases) {
        const FormCheck check = ValidateForm(c.email, c.password, c.confirmation, c.isLink);
        EXPECT_EQ(check.submitEnabled, c.enabled) << c.email << " " << c.password << " " << c.confirmation;
        EXPECT_EQ(check.error, c.error) << c.email << " " << c.password << " " << c.confirmation;
        EXPECT_EQ(check.caption.has_value(), c.caption != nullptr);
        if (c.caption && check.caption) {
            EXPECT_EQ(*check.caption, c.caption);
        }
    }
}

}  // namespace
}  // namespace velmora::account
