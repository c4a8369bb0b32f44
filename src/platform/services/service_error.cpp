/*
 * Turns a failed HTTP answer into the error that a task carries, and tells which failures are
 * worth another try.
 */
#include "platform/services/service_error.h"

#include <nlohmann/json.hpp>

namespace velmora::services {

TaskError ServiceError(const HttpResponse& response) {
    if (response.result != HttpResult::kProtocolError) {
        return {response.error.empty() ? "no answer" : response.error, TaskError::kGeneralFailure};
    }
    const auto body = nlohmann::json::parse(response.body, nullptr, false);
    // The code must be an integer for the server's words to count; a missing or non-string message
    // then falls back to the response's own error text.
    if (body.is_object() && body.contains("code") && body["code"].is_number_integer()) {
        const auto message = body.value("message", nlohmann::json());
        return {message.is_string() ? message.get<std::string>() : response.error, body["code"].get<int>()};
    }
    return {response.error, TaskError::kGeneralFailure};
}

bool IsUnreachable(const HttpResponse& response) {
    return response.result == HttpResult::kConnectionError || response.result == HttpResult::kDataProcessingError ||
           response.status >= 500;
}

}  // namespace velmora::services
