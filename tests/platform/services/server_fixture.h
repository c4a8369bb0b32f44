// A real velmora-server on a free loopback port with a database of its own, the services configured for it, and the
// main thread driven the way the frame loop drives it.
#pragma once

#include <gmock/gmock.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/authentication.h"
#include "platform/services/database.h"
#include "platform/services/services.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"
#include "platform/text/encodings.h"

extern char** environ;

namespace velmora::testing_support {

namespace fs = std::filesystem;

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "velmora-services-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        if (!_path.empty()) fs::remove_all(_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// The program beside this test's own folder in the build: build/tests/… and build/bin/velmora-server.
inline fs::path ServerProgram() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "bin" / "velmora-server";
}

// One run of the server; it ends with the object.
class ServerProcess {
public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() { Stop(); }

    // The address it listens on, or nothing when it did not start; `port` 0 takes a free one.
    std::optional<std::string> Start(const fs::path& database, int port = 0) {
        int output[2];
        if (::pipe(output) != 0) return std::nullopt;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        const std::string program = ServerProgram().string();
        const std::string listen = "127.0.0.1:" + std::to_string(port);
        const std::string databaseText = database.string();
        std::vector<std::string> arguments = {program,
                                              "--listen",
                                              listen,
                                              "--database",
                                              databaseText,
                                              "--sandbox",
                                              "--login-strategy",
                                              "email_phone_first"};
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const int spawned = ::posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        if (spawned != 0) {
            ::close(output[0]);
            _pid = -1;
            return std::nullopt;
        }
        const std::string line = FirstLine(output[0]);
        // The rest of its output is read and dropped, so that the server never blocks on a full pipe.
        _drain = std::thread([descriptor = output[0]] {
            char buffer[4096];
            while (::read(descriptor, buffer, sizeof buffer) > 0) {
            }
            ::close(descriptor);
        });
        constexpr std::string_view kPrefix = "listening on ";
        if (!line.starts_with(kPrefix)) {
            Stop();
            return std::nullopt;
        }
        return line.substr(kPrefix.size());
    }

    void Stop() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _pid = -1;
        }
        if (_drain.joinable()) _drain.join();
    }

private:
    static std::string FirstLine(int descriptor) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd entry{descriptor, POLLIN, 0};
            if (::poll(&entry, 1, 100) <= 0) continue;
            char character = 0;
            if (::read(descriptor, &character, 1) != 1) break;
            if (character == '\n') break;
            line += character;
        }
        return line;
    }

    pid_t _pid = -1;
    std::thread _drain;
};

class ServerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ServerProgram())) {
            GTEST_SKIP() << "velmora-server is not built yet; expected at " << ServerProgram();
        }
        log::Redirect([this](log::Level, std::string_view line) {
            const std::lock_guard lock(_linesMutex);
            _lines.emplace_back(line);
        });
        fs::create_directories(DeviceFolder());
        StartServer();
        if (HasFatalFailure()) return;
        services::Configure({_address, DeviceFolder()});
    }

    void TearDown() override {
        if (IsSkipped()) return;
        services::Database::Default().WaitForPendingWrites(5);
        EXPECT_FALSE(services::Database::Default().HasPendingWrites()) << "a test left writes behind";
        main_thread::RunPosted();
        log::Redirect(nullptr);
        if (HasFailure()) {
            for (const std::string& line : Lines()) std::cerr << "log: " << line << '\n';
        }
    }

    fs::path DeviceFolder() const { return _folder.Path() / "device"; }
    const std::string& Address() const { return _address; }

    // On the same port and database as before, once it has been stopped.
    void StartServer() {
        const int port = _address.empty() ? 0 : std::stoi(_address.substr(_address.rfind(':') + 1));
        const auto address = _server.Start(_folder.Path() / "velmora.db", port);
        ASSERT_TRUE(address) << "velmora-server did not start";
        _address = *address;
    }
    void StopServer() { _server.Stop(); }

    // Runs frames, as the frame loop does, until `done` holds; false when it does not within the limit.
    template <class Done>
    static bool RunUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            services::Database::Default().EndFrame();
            main_thread::RunPosted();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    template <class Value>
    static bool Complete(const Task<Value>& task) {
        return RunUntil([&] { return task.IsCompleted(); });
    }

    static std::string NewEmail() { return "player-" + text::NewGuid() + "@example.com"; }

    // A new account, signed in on this device.
    services::AuthUser SignUp(const std::string& email = NewEmail()) {
        const auto task = services::Authentication::Default().CreateUser(email, "secret-password");
        EXPECT_TRUE(Complete(task));
        EXPECT_TRUE(task.Succeeded()) << task.Error().message;
        return task.Succeeded() ? task.Result() : services::AuthUser{};
    }

    std::vector<std::string> Lines() {
        const std::lock_guard lock(_linesMutex);
        return _lines;
    }

private:
    TemporaryFolder _folder;
    ServerProcess _server;
    std::string _address;
    std::mutex _linesMutex;
    std::vector<std::string> _lines;
};

}  // namespace velmora::testing_support
