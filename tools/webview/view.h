// The view's window: one undecorated window over the game's, holding a page whose messages to "velmora" are
// reported, and the website data that the pages keep.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace velmora::webview {

class View {
public:
    View(const std::string& dataFolder, const std::string& cacheFolder);
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void Load(const std::string& url);
    // In pixels of the display.
    void Place(int x, int y, int width, int height);
    void Show();
    void Hide();
    // Reports "cookies-cleared" once every cookie is gone.
    void ClearCookies();
    // Ends the main loop once no clearing is under way.
    void Quit();

private:
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean OnKey(GtkWidget*, GdkEventKey* key, gpointer self);
    static void OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
    static void OnCleared(GObject* manager, GAsyncResult* result, gpointer self);

    void ReportClosed();
    void EndIfDone();

    WebKitWebsiteDataManager* _data = nullptr;
    WebKitWebContext* _context = nullptr;
    WebKitUserContentManager* _content = nullptr;
    GtkWidget* _window = nullptr;
    int _clearings = 0;
    bool _quitting = false;
};

}  // namespace velmora::webview
