// The records of an episode's data: the cast with their names, relations, looks and wardrobe, the gallery, the
// choices and answers of this visit, and the phone chats. The episode data holder owns them; the interpreter, the
// views and the save writer read and change them in place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::episode {

// A wardrobe item or a gallery image.
struct Content {
    std::string name;
    std::string id;
    int cost = 0;
    bool available = false;
    bool isBuying = false;
};

struct Layer {
    std::string name;
    int current = 0;  // 1-based; 0: nothing worn
    bool isSetEmpty = false;
    bool isTypeDependency = false;
    bool isWardrobeAdd = false;
    // The player's wardrobe items; none for other characters and for a layer without an item table.
    std::optional<std::vector<Content>> content;
};

// A name and value pair: a choice made, a typed answer or a save point.
struct Choice {
    std::string name;
    std::string value;
};

struct Character {
    std::string id;
    std::vector<std::string> names;
    int currentName = 1;
    int position_Down = 0;
    int position_Dialog = 0;
    std::vector<std::string> typesNames;
    int currentType = 1;
    int currentEmotion = 1;
    std::vector<Layer> layer;
    int friend_ = 0;
    int romance = 0;
    std::optional<std::vector<Content>> images;
    bool isNewName = false;
    std::vector<Choice> SavePoints;

    Layer* FindLayer(std::string_view name);
};

struct PhoneLine {
    int id = 0;  // the message's line number in its episode's script
    bool isPlayer = false;
    std::string senderId;
    int season = 0;
    int seria = 0;
};

struct PhoneChat {
    std::string id;
    std::vector<PhoneLine> lines;
};

struct PhoneGroup {
    std::string id;
    std::string name;
};

// The episode's phone chats, as saved plus as shown in this visit.
class PhoneBook {
public:
    std::vector<PhoneChat>& Chats() { return _chats; }
    const std::vector<PhoneChat>& Chats() const { return _chats; }

    PhoneChat* GetPhoneHistory(std::string_view chat);
    // Adds a line unless the chat has it already for this sender and episode; true when it was added.
    bool AddPhoneLine(std::string_view chat, std::string_view sender, int line, bool isPlayer, int season, int seria);
    // The line numbers of one sender in one episode, in the order added, joined by ",".
    std::string GetPhoneLinesString(std::string_view chat, std::string_view sender, int season, int seria) const;

private:
    std::vector<PhoneChat> _chats;
};

// Replaces the name tokens of a text: "<Player>" for the player and "<" + id + ">" for any other character, each
// followed by the character's default name. With a typed name, the default name goes and the typed name takes the
// token's place; otherwise the token goes and the default name stays.
std::string ChangeNamesCharactersInMessage(std::string_view text, const std::vector<Character>& characters);

}  // namespace velmora::episode
