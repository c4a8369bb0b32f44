/*
 * Feeds lines from standard input to the view as commands, on the GLib main loop. ReadCommands
 * sets up a non-blocking channel and a watch; OnInput drains the lines that are ready and passes
 * each to Perform, which parses it and calls the matching method of the View.
 */
#include "commands.h"

#include <glib.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "events.h"
#include "platform/system/web_view_protocol.h"
#include "view.h"

namespace velmora::webview {
namespace {

namespace protocol = web_view::protocol;

gboolean OnInput(GIOChannel* channel, GIOCondition, gpointer viewPointer) {
    View& view = *static_cast<View*>(viewPointer);
    // The channel buffers, so several lines may be waiting after one wake-up; reading one per call
    // could leave the others lying there.
    while (true) {
        gchar* line = nullptr;
        gsize length = 0;
        const GIOStatus status = g_io_channel_read_line(channel, &line, &length, nullptr, nullptr);
        if (status == G_IO_STATUS_NORMAL) {
            Perform(view, std::string(line, length));
            g_free(line);
            continue;
        }
        g_free(line);
        // Nothing more for now: TRUE keeps the watch. End of input or a read error quits the view,
        // and FALSE removes the watch.
        if (status == G_IO_STATUS_AGAIN) return TRUE;
        view.Quit();
        return FALSE;
    }
}

}  // namespace

void Perform(View& view, const std::string& line) {
    const auto command = nlohmann::json::parse(line, nullptr, false);
    // Broken JSON and values other than objects give an empty name, which ends in the error
    // branch.
    const auto name = command.is_object() ? command.value(protocol::kCommand, std::string()) : std::string();
    // A load without a string as its address also falls through to the error branch.
    if (name == protocol::kLoad && command.value(protocol::kUrl, nlohmann::json()).is_string()) {
        view.Load(command[protocol::kUrl]);
    } else if (name == protocol::kPlace) {
        view.Place(command.value(protocol::kX, 0), command.value(protocol::kY, 0), command.value(protocol::kWidth, 1),
                   command.value(protocol::kHeight, 1));
    } else if (name == protocol::kShow) {
        view.Show();
    } else if (name == protocol::kHide) {
        view.Hide();
    } else if (name == protocol::kClearCookies) {
        view.ClearCookies();
    } else if (name == protocol::kQuit) {
        view.Quit();
    } else {
        Report(protocol::kError, "not a command: " + (name.empty() ? std::string("(none)") : name));
    }
}

void ReadCommands(View& view) {
    GIOChannel* input = g_io_channel_unix_new(STDIN_FILENO);
    // A null encoding passes bytes through unchecked, leaving it to the JSON parser to judge them.
    g_io_channel_set_encoding(input, nullptr, nullptr);
    // Without this flag the loop in OnInput would block the main loop while waiting for the next
    // line.
    g_io_channel_set_flags(input, G_IO_FLAG_NONBLOCK, nullptr);
    // The watch keeps a bare pointer, so the view must outlive it.
    g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnInput, &view);
    // The watch holds its own reference to the channel, so this one can go.
    g_io_channel_unref(input);
}

}  // namespace velmora::webview
