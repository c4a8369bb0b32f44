// The game's own web pages: the page that VK ID returns to, which hands the code to the game by a deep link, and
// the password reset, which the game opens in its web view and which mails a link to a second page.
#pragma once

#include <string>

#include "server/http_message.h"

namespace velmora::server {

class Mailer;
class PasswordResets;

struct GamePageSettings {
    std::string vkClientId;
    std::string vkLinkHost;
    // The domain after the "@" of the accounts that the game opens with a typed address.
    std::string accountMailDomain;
    // Where the mailed links point, without a trailing "/".
    std::string webAddress;
};

class GamePages {
public:
    GamePages(GamePageSettings settings, PasswordResets& resets, Mailer& mailer)
        : _settings(std::move(settings)), _resets(resets), _mailer(mailer) {}

    // Nothing when the path is not one of the pages.
    std::optional<Response> Handle(const Request& request);

private:
    Response VkReturn(const Request& request) const;
    Response RequestReset(const Request& request);
    Response NewPassword(const Request& request);
    void MailLink(const std::string& typedAddress);

    const GamePageSettings _settings;
    PasswordResets& _resets;
    Mailer& _mailer;
};

}  // namespace velmora::server
