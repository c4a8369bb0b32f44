// A request that the server refuses. It becomes an answer with an HTTP status and the body
// {"code": N, "message": "…"}, whose codes the game's client knows by number.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora::server {

enum class ErrorCode {
    kGeneralFailure = 1,
    kEmailAlreadyInUse = 8,
    kInvalidEmail = 9,
    kWeakPassword = 10,
    kWrongPassword = 12,
    kTooManyRequests = 13,
    kUserNotFound = 14,
    kProviderAlreadyLinked = 15,
    kInvalidToken = 16,
    kForbidden = 17,
    kBadRequest = 18,
};

class ApiError : public std::runtime_error {
public:
    // With the status that goes with the code.
    ApiError(ErrorCode code, const std::string& message);
    ApiError(int status, ErrorCode code, const std::string& message);

    int Status() const { return _status; }
    ErrorCode Code() const { return _code; }

    static ApiError NotFound(const std::string& message) { return {404, ErrorCode::kGeneralFailure, message}; }
    static ApiError BadRequest(const std::string& message) { return {ErrorCode::kBadRequest, message}; }
    static ApiError Forbidden(const std::string& message) { return {ErrorCode::kForbidden, message}; }

private:
    int _status;
    ErrorCode _code;
};

}  // namespace velmora::server
