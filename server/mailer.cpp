/*
 * Builds one complete MIME message and hands it either to libcurl for SMTP delivery or to a file
 * in the outbox. Send checks the recipient before the message is built, because the address goes
 * into a header line and into the SMTP envelope. Both routes report failure by throwing, and the
 * outbox route runs under a mutex.
 */
#include "server/mailer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"
#include "server/unique_fd.h"
#include "server/web_fetch.h"

namespace velmora::server {
namespace {

// Limits the whole transfer, connecting included; libcurl expects a long here.
constexpr long kSmtpTimeoutSeconds = 30;

struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Texts outside ASCII in a header travel as an encoded word.
std::string HeaderText(const std::string& text) {
    return "=?UTF-8?B?" + text::Base64(text) + "?=";
}

// Lines of the body in Base64, so that Cyrillic and long links pass every relay unchanged. The text inside has the
// line breaks of mail too.
std::string Base64Lines(const std::string& text) {
    // Line breaks are converted before encoding, since afterwards they are hidden inside the
    // Base64.
    const std::string encoded = text::Base64(text::Replace(text, "\n", "\r\n"));
    std::string lines;
    // 76 characters is MIME's limit for an encoded line: 100 characters become lines of 76 and 24.
    for (std::size_t at = 0; at < encoded.size(); at += 76) lines += encoded.substr(at, 76) + "\r\n";
    return lines;
}

std::string Message(const MailSettings& settings, const Mail& mail) {
    const auto now = std::chrono::system_clock::now();
    return fmt::format(
        "Date: {:%a, %d %b %Y %H:%M:%S +0000}\r\nFrom: {}\r\nTo: {}\r\nSubject: {}\r\nMessage-ID: <{}@velmora>\r\n"
        "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n{}",
        fmt::gmtime(std::chrono::system_clock::to_time_t(now)), settings.from, mail.to, HeaderText(mail.subject),
        text::NewGuid(), Base64Lines(mail.text));
}

// Holds a reference, so the message must outlive the transfer.
struct Upload {
    const std::string& message;
    std::size_t sent = 0;
};

// libcurl calls this repeatedly, and a return of 0 ends the upload. With a buffer of 65536 bytes,
// a message of 100000 goes out as 65536, then 34464, then 0.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* source) {
    auto& upload = *static_cast<Upload*>(source);
    const std::size_t part = std::min(size * count, upload.message.size() - upload.sent);
    std::memcpy(buffer, upload.message.data() + upload.sent, part);
    upload.sent += part;
    return part;
}

// A line break in the address could begin another header, and an angle bracket would break the
// <address> form used in the envelope.
void CheckAddress(const std::string& address) {
    if (address.empty() || address.find_first_of(" \r\n<>") != std::string::npos) {
        throw std::runtime_error("a mail address that cannot stand in a header");
    }
}

}  // namespace

void Mailer::Send(const Mail& mail) {
    CheckAddress(mail.to);
    const std::string message = Message(_settings, mail);
    if (_settings.smtpUrl.empty()) {
        WriteToOutbox(message);
    } else {
        SendBySmtp(message, mail.to);
    }
}

void Mailer::SendBySmtp(const std::string& message, const std::string& to) const {
    const std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) throw std::runtime_error("curl cannot start");
    const std::string from = "<" + _settings.from + ">";
    // libcurl does not copy this list, so it has to stay alive until the transfer is over.
    const std::unique_ptr<curl_slist, ListFree> recipients(curl_slist_append(nullptr, ("<" + to + ">").c_str()));
    Upload upload{message};
    curl_easy_setopt(curl.get(), CURLOPT_URL, _settings.smtpUrl.c_str());
    // Keeps a mistyped address with another scheme, such as http, from being used for mail.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Credentials in the address go over TLS, except to a relay on this machine.
    curl_easy_setopt(curl.get(), CURLOPT_USE_SSL,
                     static_cast<long>(IsLoopbackUrl(_settings.smtpUrl) ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, &ReadUpload);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kSmtpTimeoutSeconds);
    // Without this, libcurl may use signals for time-outs, which does not suit a program with
    // threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) throw std::runtime_error(std::string("SMTP: ") + curl_easy_strerror(result));
}

void Mailer::WriteToOutbox(const std::string& message) {
    std::lock_guard lock(_outbox);
    std::filesystem::create_directories(_settings.outbox);
    // Applied on every call, so a folder that already existed with wider permissions is narrowed
    // too.
    std::filesystem::permissions(_settings.outbox, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    // Milliseconds padded to 13 digits make the names sort by time; the random part tells apart
    // mails of the same millisecond.
    const std::string name = fmt::format("{:013}-{}", now.count(), text::NewGuid().substr(0, 8));
    const auto partial = _settings.outbox / (name + ".part");
    // O_EXCL refuses a name that already exists, and mode 0600 keeps the file to its owner from
    // the moment it is created.
    const UniqueFd fd(open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd) throw std::runtime_error("cannot write into the outbox " + _settings.outbox.string());
    // A short write counts as a failure, so an incomplete file never reaches the rename.
    if (write(fd.Get(), message.data(), message.size()) != static_cast<ssize_t>(message.size())) {
        throw std::runtime_error("cannot write into the outbox " + _settings.outbox.string());
    }
    // Whole or not at all, so that a reader never sees half a mail.
    std::filesystem::rename(partial, _settings.outbox / (name + ".eml"));
}

}  // namespace velmora::server
