// velmora-server: accounts, the players' records, the remote configuration, the packed content and the game's web
// pages.

#include <curl/curl.h>
#include <fmt/format.h>
#include <sodium.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <exception>

#include "server/operator_set.h"
#include "server/serve.h"

// Declares the options over variables that already hold their defaults, parses the command line,
// starts the libraries, then either writes one value as the operator or serves. The exit status is
// that of the chosen task, or 1 when an exception gets this far.
int main(int argc, char** argv) {
    // These come from the build and must be set before the options are declared:
    // capture_default_str records the variable's value at the moment it is called, and that is
    // what the help shows.
    velmora::server::ServeOptions options{.googleClientId = VELMORA_GOOGLE_WEB_CLIENT_ID,
                                          .vkClientId = VELMORA_VK_CLIENT_ID,
                                          .vkLinkHost = VELMORA_VK_LINK_HOST,
                                          .accountMailDomain = VELMORA_ACCOUNT_MAIL_DOMAIN,
                                          .paymentShopId = VELMORA_PAYMENT_SHOP_ID,
                                          .paymentSecretKey = VELMORA_PAYMENT_SECRET_KEY};
    // Kept apart from the options until after parsing, because whether it applies depends on
    // --sandbox.
    std::string googleIssuer = VELMORA_GOOGLE_ISSUER;
    std::vector<std::string> set;
    // The option is bound to a plain number of milliseconds, which is turned back into a duration
    // after parsing.
    long long waitMs = options.waitTimeout.count();

    CLI::App app("The game's server: accounts, the players' records, the remote configuration and the content.");
    app.add_option("--listen", options.listen, "address and port to listen on; port 0 picks a free one")
        ->capture_default_str();
    // Needed for --set as well, which opens the same database.
    app.add_option("--database", options.database, "SQLite file, or a postgresql:// address")->required();
    app.add_option("--content", options.content, "the packer's output folder, served under /content/ and /mirror/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--login-strategy", options.loginStrategy, "the remote configuration's login_strategy")
        ->capture_default_str();
    app.add_flag("--sandbox", options.isSandbox,
                 "stand in for VK ID, Google and the payment service under /sandbox/ and let requests set the clock "
                 "(X-Velmora-Clock); "
                 "loopback only");
    // The pointer is kept so that count() can later tell an issuer given on the command line from
    // the default.
    auto* issuerOption =
        app.add_option("--google-issuer", googleIssuer,
                       "the OpenID Connect issuer of Google sign-in; under --sandbox, the sandbox's own by default")
            ->capture_default_str();
    app.add_option("--google-client-id", options.googleClientId, "the client id that Google ID tokens are for")
        ->capture_default_str();
    app.add_option("--vk-client-id", options.vkClientId, "the VK ID application id, which names the deep link vk<id>")
        ->capture_default_str();
    app.add_option("--vk-link-host", options.vkLinkHost, "the host of the VK ID deep link")->capture_default_str();
    app.add_option("--account-mail-domain", options.accountMailDomain,
                   "the domain of the accounts that the game opens with a typed e-mail address")
        ->capture_default_str();
    // Their defaults are not shown in the help, which may end up in a log.
    app.add_option("--payment-shop-id", options.paymentShopId,
                   "under --sandbox, the shop id that the payment service's callers authenticate with; by default the "
                   "build's");
    app.add_option("--payment-secret-key", options.paymentSecretKey,
                   "under --sandbox, the payment service's secret key; by default the build's");
    // No default is captured here or for --outbox, since each follows from another setting; the
    // help describes it in words instead.
    app.add_option("--web-address", options.webAddress,
                   "the server's public address, for the links it mails; by default the address it listens on");
    auto* smtpFrom = app.add_option("--smtp-from", options.smtpFrom, "the sender of the server's mail");
    // Parsing fails when --smtp comes without --smtp-from, so there is a sender whenever SMTP is
    // chosen.
    app.add_option("--smtp", options.smtpUrl, "send mail through this SMTP server (smtp:// or smtps://)")
        ->needs(smtpFrom);
    app.add_option("--outbox", options.outbox,
                   "without --smtp, the folder that mail is written to; by default \"outbox\" beside the database");
    // Exactly two values are expected, so a set that is not empty has both set[0] and set[1].
    app.add_option("--set", set, "write JSON at PATH (plain keys joined by /) as the operator, then end")
        ->expected(2)
        ->type_name("PATH JSON");
    // For tests, which cannot wait the full time-out of a change.
    app.add_option("--wait-timeout-ms", waitMs)->group("");
    // For tests, which forge ID tokens with the sandbox's own key.
    app.add_option("--sandbox-key", options.sandboxKeyFile)->group("")->check(CLI::ExistingFile);
    // This macro returns from main on a parse error and also after --help, so everything below
    // runs with accepted options only.
    CLI11_PARSE(app, argc, argv);
    options.waitTimeout = std::chrono::milliseconds(waitMs);
    // With --sandbox and no --google-issuer, options.googleIssuer keeps its initial value, and the
    // default shown in the help is not used. An issuer that is given explicitly wins in either
    // mode.
    if (!options.isSandbox || issuerOption->count() > 0) options.googleIssuer = googleIssuer;

    // Standard output carries only the line that tells the port.
    spdlog::set_default_logger(spdlog::stderr_color_mt("velmora-server"));
    try {
        // A return of 1 means that libsodium was already started, so only a negative value is a
        // failure.
        if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
        // Done here, ahead of the server's work, because libcurl's global start should come before
        // other threads use the library.
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
        if (!set.empty()) return velmora::server::SetAsOperator(options.database, set[0], set[1]);
        return velmora::server::Serve(options);
    } catch (const std::exception& error) {
        // Status 1 marks a failure such as a library that cannot start; a refused --set returns 2
        // without coming here.
        fmt::print(stderr, "velmora-server: {}\n", error.what());
        return 1;
    }
}
