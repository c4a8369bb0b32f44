/*
 * Runs one GTK window with a WebKit page in it and turns what happens there into reports to the
 * game. The constructor ties signals to static handlers, which get the view back through their
 * last argument. Closing by the user only hides the window and reports it; the main loop ends
 * through EndIfDone, once Quit was called and no cookie clearing is pending.
 */
#include "view.h"

#include <algorithm>
#include <cstdio>

#include "events.h"
#include "platform/system/web_view_protocol.h"

namespace velmora::webview {
namespace {

constexpr int kFirstWidth = 540;
constexpr int kFirstHeight = 960;

// An error names its page by the path alone: the query of a reset page carries its token.
std::string PathOf(const char* uri) {
    // "/reset?token=abc" on some host yields "/reset", an address without a path yields "/", and a
    // null or unparsable one "(a page)".
    GUri* parsed = uri ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
    if (!parsed) return "(a page)";
    std::string path = g_uri_get_path(parsed);
    g_uri_unref(parsed);
    return path.empty() ? "/" : path;
}

}  // namespace

View::View(const std::string& dataFolder, const std::string& cacheFolder) {
    _data = webkit_website_data_manager_new("base-data-directory", dataFolder.c_str(), "base-cache-directory",
                                            cacheFolder.c_str(), nullptr);
    const std::string cookies = dataFolder + "/" + web_view::protocol::kCookieFile;
    // Without a storage file WebKit keeps cookies in memory alone, and they would end with the
    // process.
    webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(_data), cookies.c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    _context = webkit_web_context_new_with_website_data_manager(_data);

    // Connected before the name is registered, so that no early message goes unheard.
    _content = webkit_user_content_manager_new();
    g_signal_connect(_content, "script-message-received::velmora", G_CALLBACK(OnScriptMessage), this);
    webkit_user_content_manager_register_script_message_handler(_content, "velmora");

    // Context and content manager can be given to a page only while it is being constructed.
    GtkWidget* page = GTK_WIDGET(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", _context, "user-content-manager", _content, nullptr));
    g_signal_connect(page, "load-failed", G_CALLBACK(OnLoadFailed), this);

    _window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(_window), "Velmora");
    gtk_window_set_decorated(GTK_WINDOW(_window), FALSE);
    gtk_window_set_keep_above(GTK_WINDOW(_window), TRUE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(_window), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(_window), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(_window), kFirstWidth, kFirstHeight);
    gtk_container_add(GTK_CONTAINER(_window), page);
    g_signal_connect(_window, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(_window, "key-press-event", G_CALLBACK(OnKey), this);
    // The page is marked visible now, but the window stays hidden until Show.
    gtk_widget_show(page);
}

View::~View() {
    // Takes the page down with the window, before the objects it uses are released.
    gtk_widget_destroy(_window);
    g_object_unref(_content);
    g_object_unref(_context);
    g_object_unref(_data);
}

void View::Load(const std::string& url) {
    // The page has no field of its own: it is the window's only child.
    GtkWidget* page = gtk_bin_get_child(GTK_BIN(_window));
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(page), url.c_str());
}

void View::Place(int x, int y, int width, int height) {
    // GTK counts in its own units, which are display pixels divided by the scale of the screen.
    const int scale = std::max(1, gtk_widget_get_scale_factor(_window));
    // At scale 2 an x of 101 becomes 50, and a width of 1 becomes 0, which is raised to 1 since
    // GTK takes no empty size.
    gtk_window_move(GTK_WINDOW(_window), x / scale, y / scale);
    gtk_window_resize(GTK_WINDOW(_window), std::max(1, width / scale), std::max(1, height / scale));
}

void View::Show() {
    gtk_window_present(GTK_WINDOW(_window));
}

void View::Hide() {
    gtk_widget_hide(_window);
}

void View::ClearCookies() {
    // OnCleared receives this view as a bare pointer, so the view must outlive each clearing; the
    // count keeps the main loop running until then.
    ++_clearings;
    // A timespan of 0 means cookies of any age; other website data stays.
    webkit_website_data_manager_clear(_data, WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr, OnCleared, this);
}

void View::Quit() {
    _quitting = true;
    Hide();
    EndIfDone();
}

void View::ReportClosed() {
    Hide();
    Report(web_view::protocol::kClosed);
}

void View::EndIfDone() {
    // Reached from Quit and from OnCleared, so whichever comes last ends the loop. With two
    // clearings pending, Quit only hides the window, and the second OnCleared stops the loop.
    if (_quitting && _clearings == 0) gtk_main_quit();
}

gboolean View::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<View*>(self)->ReportClosed();
    return TRUE;  // the game decides when the view ends
}

gboolean View::OnKey(GtkWidget*, GdkEventKey* key, gpointer self) {
    // FALSE passes other keys on to the page.
    if (key->keyval != GDK_KEY_Escape) return FALSE;
    static_cast<View*>(self)->ReportClosed();
    return TRUE;
}

void View::OnScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    // Messages that are not strings are dropped without a report.
    if (!jsc_value_is_string(value)) return;
    gchar* text = jsc_value_to_string(value);
    Report(web_view::protocol::kMessage, text);
    g_free(text);
}

gboolean View::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer) {
    // A load that another one replaced is no failure.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return FALSE;
    Report(web_view::protocol::kError, PathOf(uri) + ": " + error->message);
    // FALSE lets WebKit go on with its own handling of the failure.
    return FALSE;
}

void View::OnCleared(GObject* manager, GAsyncResult* result, gpointer self) {
    View& view = *static_cast<View*>(self);
    GError* error = nullptr;
    if (webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(manager), result, &error)) {
        Report(web_view::protocol::kCookiesCleared);
    } else {
        Report(web_view::protocol::kError, std::string("cookies not cleared: ") + error->message);
        g_error_free(error);
    }
    // Counted down on failure too, or Quit would wait forever; the report goes out before the loop
    // may end.
    --view._clearings;
    view.EndIfDone();
}

}  // namespace velmora::webview
