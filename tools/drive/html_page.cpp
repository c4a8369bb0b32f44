/*
 * Finds tags with regular expressions and walks them in page order, without building a tree.
 * FindAction carries the form that is open at each point and turns the element with the wanted
 * caption into a message or a request, with Submit putting together the form's fields and Resolve
 * completing the address. The remaining functions pick single values out of meta tags or strip the
 * page down to its text. Nothing is remembered between calls.
 */
#include "html_page.h"

#include <map>
#include <regex>

#include "platform/text/encodings.h"
#include "platform/text/strings.h"

namespace velmora::drive {
namespace {

using Attributes = std::map<std::string, std::string>;

// begin and end are offsets into the very string given to Tags, so InnerText must be handed that
// same string.
struct Tag {
    std::string name;  // lower case; "/a" for a closing tag
    Attributes attributes;
    std::size_t begin = 0;
    std::size_t end = 0;  // just after '>'
};

std::string Decode(std::string text) {
    static const std::pair<const char*, const char*> kEntities[] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                                    {"&#39;", "'"}, {"&#x27;", "'"}, {"&nbsp;", " "}};
    for (const auto& [entity, character] : kEntities) text = text::Replace(text, entity, character);
    // The ampersand comes last, so that "&amp;lt;" ends as the text "&lt;" and is not decoded
    // twice.
    return text::Replace(text, "&amp;", "&");
}

std::vector<Tag> Tags(const std::string& html) {
    // Quoted values are matched as a whole, so a '>' inside one does not end the tag.
    static const std::regex kTag(R"re(<(/?[a-zA-Z][a-zA-Z0-9]*)((?:[^>"']|"[^"]*"|'[^']*')*)>)re");
    static const std::regex kAttribute(
        R"re(([a-zA-Z_:][-a-zA-Z0-9_:.]*)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))?)re");
    std::vector<Tag> tags;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), kTag); it != std::sregex_iterator(); ++it) {
        Tag tag{.name = text::Lower((*it)[1].str()),
                .begin = static_cast<std::size_t>(it->position()),
                .end = static_cast<std::size_t>(it->position() + it->length())};
        const std::string attributes = (*it)[2].str();
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), kAttribute);
             a != std::sregex_iterator(); ++a) {
            // The groups stand for a value in double quotes, in single quotes and without quotes.
            // An attribute with no value at all matches none of them and gives an empty string.
            const std::string value = (*a)[2].matched ? (*a)[2].str() : (*a)[3].matched ? (*a)[3].str() : (*a)[4].str();
            tag.attributes[text::Lower((*a)[1].str())] = Decode(value);
        }
        tags.push_back(std::move(tag));
    }
    return tags;
}

// A missing attribute and an empty one look the same to the callers, which test for empty.
std::string Attribute(const Tag& tag, const std::string& name) {
    const auto found = tag.attributes.find(name);
    return found == tag.attributes.end() ? std::string() : found->second;
}

// The text between a tag and its closing tag, without inner tags.
std::string InnerText(const std::string& html, const Tag& tag) {
    const std::size_t close = html.find("</" + tag.name, tag.end);
    // A tag that is never closed has an empty text.
    std::string inner = html.substr(tag.end, close == std::string::npos ? 0 : close - tag.end);
    // Inner tags become spaces so that the words around them do not run together. They go before
    // the decoding, which may itself bring forth '<' and '>' that belong to the text.
    inner = std::regex_replace(inner, std::regex("<[^>]*>"), " ");
    return text::Trim(Decode(inner));
}

// The fields are a list and not a map, so they keep the page's order and may repeat a name.
struct Form {
    std::string action;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> fields;
};

PageAction Submit(const Form& form, const std::string& pageUrl, const Tag& button) {
    PageAction action;
    action.method = form.method;
    std::string fields;
    for (const auto& [name, value] : form.fields) text::AppendFormField(fields, name, value);
    // Only the pressed button adds its name and value, after the fields; a button without a name
    // adds nothing.
    if (const std::string name = Attribute(button, "name"); !name.empty()) {
        text::AppendFormField(fields, name, Attribute(button, "value"));
    }
    const std::string target = Resolve(pageUrl, form.action.empty() ? pageUrl : form.action);
    if (action.method == "POST") {
        action.url = target;
        action.form = fields;
    } else {
        // A GET form replaces the query of its address: /find?x=1 with a field q of a becomes
        // /find?q=a.
        action.url = target.substr(0, target.find('?')) + (fields.empty() ? "" : "?" + fields);
    }
    return action;
}

}  // namespace

// On a page at /a/b?x=1, "/c" leads to /c, "?y=2" to /a/b?y=2 and "c" to /a/c, all on the page's
// own origin. A reference with a scheme is returned as it stands.
std::string Resolve(const std::string& pageUrl, const std::string& reference) {
    if (reference.find("://") != std::string::npos || reference.find(":/") != std::string::npos) return reference;
    const std::size_t scheme = pageUrl.find("://");
    // The search starts after "://", or its slashes would be taken for the start of the path.
    const std::size_t pathStart = pageUrl.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const std::string origin = pathStart == std::string::npos ? pageUrl : pageUrl.substr(0, pathStart);
    if (reference.starts_with("/")) return origin + reference;
    std::string base = pageUrl.substr(0, pageUrl.find_first_of("?#"));
    if (reference.starts_with("?")) return base + reference;
    return base.substr(0, base.rfind('/') + 1) + reference;
}

std::optional<PageAction> FindAction(const std::string& html, const std::string& pageUrl, const std::string& text,
                                     const std::map<std::string, std::string>& fills) {
    // The first caption that merely contains the text waits here, as an equal one may follow.
    // Looking for "Pay" on a page with "Pay later" and then "Pay" gives the second.
    std::optional<PageAction> partial;
    std::optional<Form> form;
    for (const Tag& tag : Tags(html)) {
        std::optional<PageAction> action;
        std::string caption;
        if (tag.name == "form") {
            form = Form{.action = Attribute(tag, "action"), .method = text::Upper(Attribute(tag, "method"))};
            // A missing or unknown method counts as GET.
            if (form->method != "POST") form->method = "GET";
        } else if (tag.name == "/form") {
            form.reset();
        } else if (tag.name == "input" && form) {
            const std::string type = text::Lower(Attribute(tag, "type"));
            const std::string name = Attribute(tag, "name");
            if (type == "submit") {
                caption = Attribute(tag, "value");
                // The request is built on the spot, from the fields that stand before the button.
                action = Submit(*form, pageUrl, tag);
            } else if (!name.empty() && type != "button" && type != "reset") {
                // A fill takes effect only where an input of that name exists; it adds no field of
                // its own.
                const auto filled = fills.find(name);
                form->fields.emplace_back(name, filled != fills.end() ? filled->second : Attribute(tag, "value"));
            }
        } else if (tag.name == "a" || tag.name == "button") {
            caption = InnerText(html, tag);
            // A message goes before everything else, so a button that carries one does not submit
            // the form around it.
            if (const std::string message = Attribute(tag, "data-velmora-message"); !message.empty()) {
                action = PageAction{.message = message};
            } else if (tag.name == "a" && !Attribute(tag, "href").empty()) {
                action = PageAction{.url = Resolve(pageUrl, Attribute(tag, "href"))};
            } else if (tag.name == "button" && form && text::Lower(Attribute(tag, "type")) != "button") {
                action = Submit(*form, pageUrl, tag);
            }
        }
        // An element that does nothing when pressed is passed over, even if its caption matches.
        if (!action) continue;
        if (caption == text) return action;
        if (!partial && caption.find(text) != std::string::npos) partial = action;
    }
    return partial;
}

std::string LoadMessage(const std::string& html) {
    for (const Tag& tag : Tags(html)) {
        if (tag.name == "meta" && Attribute(tag, "name") == "velmora-message") return Attribute(tag, "content");
    }
    return {};
}

std::string RefreshTarget(const std::string& html) {
    for (const Tag& tag : Tags(html)) {
        if (tag.name != "meta" || text::Lower(Attribute(tag, "http-equiv")) != "refresh") continue;
        const std::string content = Attribute(tag, "content");
        // The search runs on a lower-case copy, but the address is cut from the original and keeps
        // its case. "3; URL=/next" gives "/next": the delay is ignored, and a relative address is
        // left for the caller to resolve.
        const std::size_t url = text::Lower(content).find("url=");
        if (url != std::string::npos) return text::Trim(content.substr(url + 4));
    }
    return {};
}

std::vector<std::string> PageTexts(const std::string& html) {
    // Scripts and styles go together with their contents, which would pass for page text if only
    // their tags were removed.
    std::string body = std::regex_replace(html, std::regex("<(script|style)[^>]*>[\\s\\S]*?</\\1>"), " ");
    // Each tag becomes a line break, so text on either side of one is listed separately; the empty
    // lines this leaves are skipped below.
    body = std::regex_replace(body, std::regex("<[^>]*>"), "\n");
    std::vector<std::string> texts;
    for (const std::string& line : text::Split(Decode(body), '\n')) {
        if (std::string trimmed = text::Trim(line); !trimmed.empty()) texts.push_back(std::move(trimmed));
    }
    return texts;
}

}  // namespace velmora::drive
