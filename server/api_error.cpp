/*
 * Gives each error code its HTTP status, so that most refusals need to name only the code.
 */
#include "server/api_error.h"

namespace velmora::server {
namespace {

int StatusOf(ErrorCode code) {
    // There is no default case, so that a compiler can warn when a new code has no status here.
    switch (code) {
        case ErrorCode::kEmailAlreadyInUse:
        case ErrorCode::kProviderAlreadyLinked:
            return 409;
        case ErrorCode::kWrongPassword:
            return 400;
        case ErrorCode::kTooManyRequests:
            return 429;
        case ErrorCode::kUserNotFound:
            return 404;
        case ErrorCode::kInvalidToken:
            return 401;
        case ErrorCode::kForbidden:
            return 403;
        case ErrorCode::kInvalidEmail:
        case ErrorCode::kWeakPassword:
        case ErrorCode::kBadRequest:
        case ErrorCode::kGeneralFailure:
            return 400;
    }
    return 400;
}

}  // namespace

ApiError::ApiError(ErrorCode code, const std::string& message) : ApiError(StatusOf(code), code, message) {}

// For a status other than the code's own: NotFound pairs 404 with kGeneralFailure, for which
// StatusOf gives 400.
ApiError::ApiError(int status, ErrorCode code, const std::string& message)
    : std::runtime_error(message), _status(status), _code(code) {}

}  // namespace velmora::server
