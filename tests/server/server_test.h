// A server of its own for each test: a temporary database, the sandbox's clock, and a client.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform/media/temporary_folder.h"
#include "platform/text/encodings.h"
#include "server_client.h"
#include "server_process.h"
#include "test_database.h"

namespace velmora::server::testing_support {

class ServerTest : public testing::Test {
protected:
    void SetUp() override { Start(); }

    // (Re)starts the server on the same database with "--sandbox" and `extra`.
    void Start(const std::vector<std::string>& extra = {}) {
        _server.reset();
        std::vector<std::string> arguments{"--database", Database(), "--sandbox"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        // Where the server puts the mail beside a SQLite file, whatever the database.
        if (std::find(extra.begin(), extra.end(), "--outbox") == extra.end()) {
            arguments.insert(arguments.end(), {"--outbox", (_folder / "outbox").string()});
        }
        _server = std::make_unique<ServerProcess>(arguments, _errorsFile);
        ASSERT_FALSE(_server->BaseUrl().empty()) << "the server did not print its port";
        _client.emplace(_server->BaseUrl());
    }

    ServerProcess& Server() { return *_server; }
    const Client& Http() const { return *_client; }
    const std::string& Database() const { return _database.Name(); }
    bool IsOnPostgresql() const { return _database.IsPostgresql(); }
    const velmora::testing_support::TemporaryFolder& Folder() const { return _folder; }
    // From the next Start on, the server's standard error goes to this file rather than the test's.
    void KeepLogIn(const std::string& file) { _errorsFile = file; }

    // "/db/" and the keys, each URL-encoded.
    static std::string DbPath(const std::vector<std::string>& keys) {
        std::string path = "/db";
        for (const auto& key : keys) path += "/" + text::UrlEscape(key);
        return path;
    }

private:
    velmora::testing_support::TemporaryFolder _folder;
    // Declared before the server, which must stop before its database goes.
    TestDatabase _database{_folder.Path()};
    std::unique_ptr<ServerProcess> _server;
    std::optional<Client> _client;
    std::string _errorsFile;
};

}  // namespace velmora::server::testing_support
