/*
 * Deletes the web view's cookie database and its side files one at a time, so that a file which
 * cannot be deleted is logged and the rest are still tried.
 */
#include "platform/system/web_view_cookie_store.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/system/data_folders.h"
#include "platform/system/log.h"
#include "platform/system/web_view_protocol.h"

namespace velmora::web_view {

void RemoveCookieStore() {
    const std::filesystem::path store = data_folders::Data() / protocol::kDataFolder / protocol::kCookieFile;
    // The database's side files would bring cookies back if they outlived it.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::error_code error;
        std::filesystem::path file = store;
        // += extends the file name itself, as in "cookies.sqlite-wal"; /= would name an entry
        // inside a folder.
        file += suffix;
        // A file that does not exist sets no error, so only a failed deletion warns.
        std::filesystem::remove(file, error);
        if (error) log::Warning("Web view: cannot delete {}: {}", file.string(), error.message());
    }
    log::Info("Web view: cookies cleared");
}

}  // namespace velmora::web_view
