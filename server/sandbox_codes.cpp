/*
 * Keeps sign-in codes in a map under one mutex and compares PKCE verifiers with their challenges.
 * Take hands back an expired grant too, so its caller must check expiresMs.
 */
#include "server/sandbox_codes.h"

#include <sodium.h>

#include "platform/text/encodings.h"
#include "server/secrets.h"

namespace velmora::server {
namespace {

// A sandbox that runs for days should not keep every code it ever gave out.
void DropExpired(std::map<std::string, SandboxGrant>& grants, std::int64_t nowMs) {
    // A grant stays for one more lifetime after it expires: issued at 0 ms, it expires at 600,000
    // and can go after 1,200,000.
    std::erase_if(grants,
                  [nowMs](const auto& entry) { return entry.second.expiresMs + kSandboxCodeLifetimeMs < nowMs; });
}

}  // namespace

std::string SandboxCodes::Issue(SandboxGrant grant) {
    std::string code = NewToken();
    std::lock_guard lock(_mutex);
    // The present time is worked back from the new grant, so expiresMs must be exactly now plus
    // the lifetime.
    DropExpired(_grants, grant.expiresMs - kSandboxCodeLifetimeMs);
    _grants.emplace(code, std::move(grant));
    return code;
}

std::optional<SandboxGrant> SandboxCodes::Take(const std::string& code) {
    std::lock_guard lock(_mutex);
    const auto found = _grants.find(code);
    if (found == _grants.end()) return std::nullopt;
    SandboxGrant grant = std::move(found->second);
    _grants.erase(found);
    return grant;
}

bool IsS256VerifierOf(const std::string& verifier, const std::string& challenge) {
    const std::string expected = text::Base64Url(text::Sha256(verifier));
    // sodium_memcmp takes one length for both sides, so the sizes are compared first.
    return !verifier.empty() && expected.size() == challenge.size() &&
           sodium_memcmp(expected.data(), challenge.data(), expected.size()) == 0;
}

}  // namespace velmora::server
