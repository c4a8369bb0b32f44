// The rules of the e-mail window's form: which submit is allowed, with which message and caption.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::account {

inline constexpr std::size_t kMinimumPasswordLength = 6;

struct FormCheck {
    bool submitEnabled = false;
    std::string error;
    // The submit caption in sign-in mode; link mode keeps the scene's.
    std::optional<std::string> caption;
};

bool IsValidEmail(std::string_view email);
// `email` is trimmed already; the passwords are as typed.
FormCheck ValidateForm(std::string_view email, std::string_view password, std::string_view confirmation, bool isLink);

}  // namespace velmora::account
