// The routes under /auth/.

#include <nlohmann/json.hpp>

#include "platform/text/strings.h"
#include "server/accounts.h"
#include "server/api_error.h"
#include "server/google_id_tokens.h"
#include "server/json_text.h"
#include "server/routes.h"
#include "server/tree_path.h"

namespace velmora::server {
namespace {

// Kept in lower case because BearerToken lowers the header's start before comparing; the closing
// space belongs to the prefix.
constexpr std::string_view kBearer = "bearer ";

nlohmann::json BodyObject(const Request& request) {
    auto body = ParseJson(request.body, kMaxTreeDepth);
    if (!body.is_object()) throw ApiError::BadRequest("the body is not a JSON object");
    return body;
}

// A missing field, a null and a number are refused alike, with the field's name in the message.
// Empty text passes here and is left to the account rules.
std::string TextField(const nlohmann::json& body, const char* name) {
    const auto field = body.find(name);
    if (field == body.end() || !field->is_string()) {
        throw ApiError::BadRequest(std::string("\"") + name + "\" is needed as text");
    }
    return field->get<std::string>();
}

nlohmann::json AccountJson(const Account& account) {
    return {{"uid", account.uid}, {"email", account.email}, {"providers", account.providers}};
}

Response SignedInAnswer(const SignedIn& signedIn) {
    auto body = AccountJson(signedIn.account);
    body["token"] = signedIn.token;
    return Response::Json(JsonText(body));
}

// The scheme's name matches in upper or lower case, but the token keeps its case: "Bearer aBc"
// gives "aBc". No header, another scheme, or nothing after the prefix gives an empty token, which
// UidOfToken refuses.
std::string BearerToken(const Request& request) {
    const auto* header = request.Header("authorization");
    if (!header || header->size() <= kBearer.size() || text::Lower(header->substr(0, kBearer.size())) != kBearer) {
        return {};
    }
    return text::Trim(header->substr(kBearer.size()));
}

}  // namespace

std::string Routes::SignedInUid(const Request& request) {
    return _accounts.UidOfToken(BearerToken(request));
}

// The branches count on RefuseMethod to throw: nothing returns after it, so a wrong method would
// otherwise run on into the sign-in or the deletion.
Response Routes::Auth(const Request& request, std::string_view route) {
    const bool isPost = request.method == "POST";
    if (route == "sign-up" || route == "sign-in") {
        if (!isPost) RefuseMethod(request);
        const auto body = BodyObject(request);
        const auto email = TextField(body, "email");
        const auto password = TextField(body, "password");
        return SignedInAnswer(route == "sign-up" ? _accounts.SignUp(email, password)
                                                 : _accounts.SignIn(email, password));
    }
    if (route == "sign-in-google") {
        if (!isPost) RefuseMethod(request);
        return SignInWithGoogle(request);
    }
    if (route == "user") {
        // The token is checked before the method, so a PUT without a valid token is answered as
        // not signed in.
        const auto uid = SignedInUid(request);
        if (request.method == "GET") return Response::Json(JsonText(AccountJson(_accounts.Find(uid))));
        if (request.method != "DELETE") RefuseMethod(request);
        _accounts.Delete(uid);
        return Response::Json("{}");
    }
    if (route == "link" || route == "unlink" || route == "sign-out") {
        if (!isPost) RefuseMethod(request);
        // Sign-out makes no use of the uid, but the lookup refuses an unknown token, which SignOut
        // would accept without complaint because its DELETE matches no row.
        const auto uid = SignedInUid(request);
        if (route == "sign-out") {
            _accounts.SignOut(BearerToken(request));
            return Response::Json("{}");
        }
        // Sign-out has returned by now, so it needs no body.
        const auto body = BodyObject(request);
        const auto account = route == "unlink"
                                 ? _accounts.Unlink(uid, TextField(body, "provider"))
                                 : _accounts.Link(uid, TextField(body, "email"), TextField(body, "password"));
        return Response::Json(JsonText(AccountJson(account)));
    }
    throw ApiError::NotFound("no such route");
}

// The access token that comes with the ID token is not needed: the ID token alone names the user.
Response Routes::SignInWithGoogle(const Request& request) {
    const auto body = BodyObject(request);
    // The user is named by what Verify returns, not by other fields of the body.
    const auto subject = _services.googleIdTokens->Verify(TextField(body, "idToken"));
    return SignedInAnswer(_accounts.SignInWithProvider(kGoogleProvider, subject.subject, subject.email));
}

}  // namespace velmora::server
