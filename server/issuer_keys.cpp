/*
 * Keeps an issuer's signing keys as PEM text by key id and fetches the whole set again when an id
 * is unknown. One caller fetches with the mutex released, while others wait on the condition and
 * then look again. The fetch goes from the discovery document to the key set it points to.
 */
#include "server/issuer_keys.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "platform/text/encodings.h"
#include "server/rsa_keys.h"
#include "server/web_fetch.h"

namespace velmora::server {
namespace {

constexpr auto kFetchInterval = std::chrono::minutes(1);
constexpr std::string_view kDiscoveryPath = "/.well-known/openid-configuration";

nlohmann::json FetchJson(const std::string& url) {
    const auto fetched = FetchUrl(url);
    if (fetched.status != 200) throw std::runtime_error(url + " answered " + std::to_string(fetched.status));
    // Parsing without exceptions gives a discarded value for broken text, which the next test
    // refuses along with arrays and plain values.
    auto json = nlohmann::json::parse(fetched.body, nullptr, false);
    if (!json.is_object()) throw std::runtime_error(url + " did not answer a JSON object");
    return json;
}

// A field that is missing or not a string reads as empty.
std::string TextOf(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// RSA keys for signatures; a key that names another use or algorithm is left out.
std::optional<std::string> SigningPem(const nlohmann::json& key) {
    if (!key.is_object() || TextOf(key, "kty") != "RSA") return std::nullopt;
    // A key without "use" passes, but one whose "use" is not a string reads as empty here and is
    // left out.
    if (key.contains("use") && TextOf(key, "use") != "sig") return std::nullopt;
    if (key.contains("alg") && TextOf(key, "alg") != "RS256") return std::nullopt;
    const auto n = text::FromBase64Url(TextOf(key, "n"));
    const auto e = text::FromBase64Url(TextOf(key, "e"));
    if (!n || !e) return std::nullopt;
    return RsaPublicPem(*n, *e);
}

}  // namespace

std::optional<std::string> IssuerKeys::PublicPem(const std::string& keyId) {
    {
        std::unique_lock lock(_mutex);
        // Waits even for a cached id, since the set may be about to be replaced.
        _fetched.wait(lock, [this] { return !_isFetching; });
        if (const auto found = _keys.find(keyId); found != _keys.end()) return found->second;
        const auto now = std::chrono::steady_clock::now();
        // Limits unknown ids to one fetch a minute: after a fetch at second 0, a strange id at
        // second 30 gets nothing at once, and one at second 60 fetches again.
        if (_fetchedAt && now - *_fetchedAt < kFetchInterval) return std::nullopt;
        // Noted before the attempt, so that a failed fetch counts towards the interval too.
        _fetchedAt = now;
        _isFetching = true;
    }
    std::optional<std::map<std::string, std::string>> keys;
    // A failure must not leave this function before _isFetching is reset, or the waiting callers
    // would stay blocked.
    try {
        keys = Fetch();
    } catch (const std::exception& error) {
        spdlog::warn("the keys of the ID token issuer {} cannot be read: {}", _issuer, error.what());
    }
    std::lock_guard lock(_mutex);
    _isFetching = false;
    // The waiters cannot go on until the lock is released, so they see the new keys although these
    // are stored after the notice.
    _fetched.notify_all();
    // After a failed fetch the old keys stay. A good one replaces them all, so a key the issuer
    // withdrew is gone.
    if (keys) _keys = std::move(*keys);
    const auto found = _keys.find(keyId);
    if (found == _keys.end()) return std::nullopt;
    return found->second;
}

std::map<std::string, std::string> IssuerKeys::Fetch() const {
    const auto discovery = FetchJson(_issuer + std::string(kDiscoveryPath));
    // Compared as exact text, so a trailing "/" in only one of the two makes them differ.
    if (TextOf(discovery, "issuer") != _issuer) throw std::runtime_error("the discovery document names another issuer");
    const auto jwks = FetchJson(TextOf(discovery, "jwks_uri"));
    const auto list = jwks.find("keys");
    if (list == jwks.end() || !list->is_array()) throw std::runtime_error("the key set has no keys");
    std::map<std::string, std::string> keys;
    for (const auto& key : *list) {
        const std::string id = TextOf(key, "kid");
        if (id.empty()) continue;
        // Of two usable keys with the same id, emplace keeps the first.
        if (auto pem = SigningPem(key)) keys.emplace(id, std::move(*pem));
    }
    return keys;
}

}  // namespace velmora::server
