/*
 * Picks an answer by the request's path, tried in a fixed order that ends with the web pages and
 * the sandbox. Handle chooses where the work runs: slow requests go to the slow work when there is
 * one, the others are answered in place. Both ways pass through Answered, which turns a thrown
 * ApiError into an error response and lets other exceptions out. Route sets the sandbox clock
 * before it looks at the path, so a handler already sees the time its own request brought.
 */
#include "server/routes.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "platform/text/numbers.h"
#include "server/api_error.h"
#include "server/content_folder.h"
#include "server/game_pages.h"
#include "server/json_text.h"
#include "server/sandbox.h"
#include "server/server_clock.h"
#include "server/slow_work.h"

namespace velmora::server {
namespace {

constexpr std::string_view kClockHeader = "x-velmora-clock";
constexpr std::string_view kContentMirrors[] = {"/content/", "/mirror/"};

bool IsRead(const Request& request) {
    return request.method == "GET" || request.method == "HEAD";
}

// Those that hash or check a password. A body too large is refused at once, before it is read.
bool IsSlow(const Request& request) {
    // An oversized body counts as quick, so Route refuses it in place and no slow work is queued
    // for it.
    if (request.method != "POST" || request.isBodyTooLarge) return false;
    const std::string_view path = request.path;
    return path == "/auth/sign-up" || path == "/auth/sign-in" || path == "/auth/link" ||
           path.starts_with("/reset/new_password");
}

}  // namespace

Response ErrorAnswer(const ApiError& error) {
    const nlohmann::json body = {{"code", static_cast<int>(error.Code())}, {"message", error.what()}};
    // A message may quote what the client sent, which need not be UTF-8; the refusal must still be written.
    return Response::Json(QuotingJsonText(body), error.Status());
}

void RefuseMethod(const Request& request) {
    throw ApiError(405, ErrorCode::kGeneralFailure, request.method + " is not taken here");
}

Answer Routes::Handle(const Request& request) {
    if (_services.slowWork && IsSlow(request)) {
        // The request is copied into the closure because the caller's reference may be gone when
        // the work runs. `this` is not copied, so the Routes object must outlive the deferred
        // work.
        return _services.slowWork->Defer([this, request] {
            auto answer = Answered(request);
            // An Answer can hold something other than a Response, but deferred work must end in
            // one.
            if (auto* response = std::get_if<Response>(&answer)) return std::move(*response);
            throw std::logic_error("a slow route deferred its answer");
        });
    }
    return Answered(request);
}

Answer Routes::Answered(const Request& request) {
    try {
        return Route(request);
    } catch (const ApiError& error) {
        spdlog::info("{} {}: {} {}", request.method, request.path, error.Status(), error.what());
        return ErrorAnswer(error);
    }
}

Answer Routes::Route(const Request& request) {
    // This comes before the size check, so a request that is then refused has still moved the
    // clock.
    SetSandboxClock(request);
    if (request.isBodyTooLarge) throw ApiError::BadRequest("the body is larger than 1 MiB");
    const std::string_view path = request.path;
    if (path == "/time") {
        if (!IsRead(request)) RefuseMethod(request);
        return Response::Json(JsonText({{"now", _clock.NowMs()}}));
    }
    if (path == "/config") {
        if (!IsRead(request)) RefuseMethod(request);
        return Response::Json(JsonText({{"login_strategy", _settings.loginStrategy}}));
    }
    if (path.starts_with("/auth/")) return Auth(request, path.substr(6));
    // Unlike "/auth/", the slash stays: "/db/users" is passed on as "/users" and "/db" as an empty
    // path, while "/dbx" does not match.
    if (path == "/db" || path.starts_with("/db/")) return Database(request, path.substr(3));
    for (const auto mirror : kContentMirrors) {
        // Both prefixes lead to the same files: "/content/a.png" and "/mirror/a.png" each open
        // "a.png".
        if (path.starts_with(mirror)) return Content(request, path.substr(mirror.size()));
    }
    // An empty result means that the pages do not take this path, and the search goes on.
    if (auto page = _services.pages->Handle(request)) return std::move(*page);
    if (_services.sandbox) {
        if (auto answer = _services.sandbox->Handle(request)) return std::move(*answer);
    }
    throw ApiError::NotFound("no such route");
}

void Routes::SetSandboxClock(const Request& request) {
    // Outside the sandbox the header is ignored, not refused, so even a malformed one does no harm
    // to the request.
    if (!_settings.isSandbox) return;
    const auto* clock = request.Header(kClockHeader);
    if (!clock) return;
    const auto ms = text::ToInt64(*clock);
    if (!ms) throw ApiError::BadRequest("X-Velmora-Clock is not a number of milliseconds");
    _clock.Set(*ms);
}

Response Routes::Content(const Request& request, std::string_view path) const {
    if (!IsRead(request)) RefuseMethod(request);
    if (!_services.content) throw ApiError::NotFound("no content is served");
    Response response;
    response.contentType = "application/octet-stream";
    response.file = _services.content->Open(path);
    return response;
}

}  // namespace velmora::server
