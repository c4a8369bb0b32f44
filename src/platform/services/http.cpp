#include "platform/services/http.h"

#include "platform/services/http_engine.h"
#include "platform/services/network_thread.h"
#include "platform/system/log.h"
#include "platform/text/strings.h"

namespace velmora::services {

std::string HttpResponse::Header(std::string_view name) const {
    const std::string wanted = text::Lower(name);
    for (const auto& [key, value] : headers) {
        if (text::Lower(key) == wanted) return value;
    }
    return {};
}

std::shared_ptr<HttpCall> Send(HttpRequest request) {
    return http_engine::Start(std::move(request), {});
}

void SetNetworkEnabled(bool enabled) {
    if (enabled != network_thread::IsEnabled()) log::Info("HTTP: the network is {}", enabled ? "on" : "off");
    network_thread::SetEnabled(enabled);
}

bool IsNetworkEnabled() {
    return network_thread::IsEnabled();
}

void SetServerHeader(std::string name, std::string value) {
    network_thread::SetServerHeader(std::move(name), std::move(value));
}

}  // namespace velmora::services
