#include "events.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/system/web_view_protocol.h"

namespace velmora::webview {
namespace {

void Write(const nlohmann::json& line) {
    // Text from a page may be anything; a report must stay one valid line all the same.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

void Report(const char* event) {
    Write({{web_view::protocol::kEvent, event}});
}

void Report(const char* event, const std::string& text) {
    Write({{web_view::protocol::kEvent, event}, {web_view::protocol::kText, text}});
}

}  // namespace velmora::webview
