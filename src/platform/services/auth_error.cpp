/*
 * Turns the service's error codes into short names for log lines.
 */
#include "platform/services/authentication.h"

namespace velmora::services::auth_error {

std::string Name(int code) {
    switch (code) {
        case kGeneralFailure:
            return "GeneralFailure";
        case kEmailAlreadyInUse:
            return "EmailAlreadyInUse";
        case kInvalidEmail:
            return "InvalidEmail";
        case kWeakPassword:
            return "WeakPassword";
        case kWrongPassword:
            return "WrongPassword";
        case kTooManyRequests:
            return "TooManyRequests";
        case kUserNotFound:
            return "UserNotFound";
        case kProviderAlreadyLinked:
            return "ProviderAlreadyLinked";
        case kInvalidToken:
            return "InvalidToken";
        case kForbidden:
            return "Forbidden";
        case kBadRequest:
            return "BadRequest";
        default:
            // A code without a name keeps its number, so that the log still tells it apart: 11
            // gives "Error11".
            return "Error" + std::to_string(code);
    }
}

}  // namespace velmora::services::auth_error
