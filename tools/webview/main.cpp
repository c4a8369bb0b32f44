// velmora-webview: the game's embedded web view, a child of the game that it drives over standard input and output.
// It stands in a program of its own so that the game does not link a browser.
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "commands.h"
#include "data_folders.h"
#include "events.h"
#include "platform/system/web_view_protocol.h"
#include "view.h"

int main(int argc, char** argv) {
    using namespace velmora::webview;
    // Cookies are secrets of the player's: whatever the view writes is the owner's alone.
    ::umask(0077);
    // Only under X can a window be placed where the game's window stands.
    gdk_set_allowed_backends("x11,*");
    if (!gtk_init_check(&argc, &argv)) {
        Report(velmora::web_view::protocol::kError, "no display for the web view");
        return EXIT_FAILURE;
    }
    const std::string dataFolder = WebsiteDataFolder();
    const std::string cacheFolder = CacheFolder();
    if (dataFolder.empty() || cacheFolder.empty()) {
        Report(velmora::web_view::protocol::kError, "no folder for the web view's data");
        return EXIT_FAILURE;
    }
    View view(dataFolder, cacheFolder);
    ReadCommands(view);
    gtk_main();
    return EXIT_SUCCESS;
}
