// The settings that this device keeps between runs: whole numbers and texts by name. Belongs to the main thread.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace velmora {

class Preferences {
public:
    // Reads the preferences file of `folder`. A missing file means no preferences yet; a damaged or unreadable one is
    // logged and read as none, and the next change replaces it.
    explicit Preferences(const std::filesystem::path& folder);

    bool HasKey(std::string_view key) const;
    // The value when `key` holds one of that kind, otherwise `fallback`.
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // Every change is saved at once, since the game may be killed without notice.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Writes the file; false, with a log line, when that fails.
    bool Save() const;

private:
    using Value = std::variant<int, std::string>;

    void Set(std::string_view key, Value value);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace velmora
