#include "account/email_form.h"

#include <regex>

#include "platform/text/utf8.h"

namespace velmora::account {

bool IsValidEmail(std::string_view email) {
    static const std::regex kPattern(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)");
    return !email.empty() && std::regex_match(email.begin(), email.end(), kPattern);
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
