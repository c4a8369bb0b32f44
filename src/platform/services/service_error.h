// What the game's server means by a failed answer, in the form that a task carries.
#pragma once

#include "platform/services/http.h"
#include "platform/system/task.h"

namespace velmora::services {

// The server's {"code", "message"} for an answer of 400 or more; code 1 and curl's words when there was no answer.
TaskError ServiceError(const HttpResponse& response);

// No answer, or the server's own fault: worth sending again later.
bool IsUnreachable(const HttpResponse& response);

}  // namespace velmora::services
