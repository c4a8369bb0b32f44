// velmora-server: accounts, the players' records, the remote configuration and the packed content.

#include <fmt/format.h>
#include <sodium.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <exception>

#include "server/operator_set.h"
#include "server/serve.h"

int main(int argc, char** argv) {
    velmora::server::ServeOptions options;
    std::vector<std::string> set;
    long long waitMs = options.waitTimeout.count();

    CLI::App app("The game's server: accounts, the players' records, the remote configuration and the content.");
    app.add_option("--listen", options.listen, "address and port to listen on; port 0 picks a free one")
        ->capture_default_str();
    app.add_option("--database", options.database, "SQLite file, or a postgresql:// address")->required();
    app.add_option("--content", options.content, "the packer's output folder, served under /content/ and /mirror/")
        ->check(CLI::ExistingDirectory);
    app.add_option("--login-strategy", options.loginStrategy, "the remote configuration's login_strategy")
        ->capture_default_str();
    app.add_flag("--sandbox", options.isSandbox, "let requests set the clock (X-Velmora-Clock); loopback only");
    app.add_option("--set", set, "write JSON at PATH (plain keys joined by /) as the operator, then end")
        ->expected(2)
        ->type_name("PATH JSON");
    // For tests, which cannot wait the full time-out of a change.
    app.add_option("--wait-timeout-ms", waitMs)->group("");
    CLI11_PARSE(app, argc, argv);
    options.waitTimeout = std::chrono::milliseconds(waitMs);

    // Standard output carries only the line that tells the port.
    spdlog::set_default_logger(spdlog::stderr_color_mt("velmora-server"));
    try {
        if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
        if (!set.empty()) return velmora::server::SetAsOperator(options.database, set[0], set[1]);
        return velmora::server::Serve(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "velmora-server: {}\n", error.what());
        return 1;
    }
}
