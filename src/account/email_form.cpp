#include "account/email_form.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace velmora::account {

// The pattern ^[^@\s]+@[^@\s]+\.[^@\s]+$, written out: no white space of any script, one "@" with text before it,
// and a domain that has a "." with text on both sides.
bool IsValidEmail(std::string_view email) {
    const std::u32string characters = text::Decode(email);
    if (std::ranges::any_of(characters, text::IsSpace)) return false;
    const std::size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view domain = email.substr(at + 1);
    const std::size_t dot = domain.find('.', 1);
    return dot != std::string_view::npos && dot + 1 < domain.size();
}

FormCheck ValidateForm(std::string_view email, std::string_view password, std::string_view confirmation, bool isLink) {
    FormCheck check;
    const bool valid = IsValidEmail(email);
    if (!isLink) check.caption = confirmation.empty() ? "Войти" : "Зарегистрироваться";
    const std::size_t length = text::Decode(password).size();
    if (!confirmation.empty()) {
        if (password != confirmation) {
            check.error = "Пароли не совпадают";
            return check;
        }
        if (length < kMinimumPasswordLength) {
            check.error = "Кол-во символов в пароле должно быть не менее 6";
            return check;
        }
    } else if (length < kMinimumPasswordLength) {
        return check;
    }
    check.submitEnabled = valid;
    if (!valid && !email.empty()) check.error = "Некорректный формат Email";
    return check;
}

}  // namespace velmora::account
