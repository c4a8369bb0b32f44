// Sends the server's mail: through an SMTP server when one is configured, otherwise as one .eml file per mail
// in an outbox folder that only the server's user may read, where a local build's player (or a test) finds it.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace velmora::server {

struct MailSettings {
    // "smtp://host:587" or "smtps://…"; credentials may be in it, so it is never logged. Empty: the outbox.
    std::string smtpUrl;
    std::string from;
    std::filesystem::path outbox;
};

struct Mail {
    // A checked address: no blanks or line breaks.
    std::string to;
    std::string subject;
    std::string text;
};

class Mailer {
public:
    explicit Mailer(MailSettings settings) : _settings(std::move(settings)) {}

    // Throws std::runtime_error when the mail cannot be sent.
    void Send(const Mail& mail);

private:
    void SendBySmtp(const std::string& message, const std::string& to) const;
    void WriteToOutbox(const std::string& message);

    const MailSettings _settings;
    std::mutex _outbox;
};

}  // namespace velmora::server
