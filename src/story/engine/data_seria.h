// The episode's data: the cast with their names, relations, looks and wardrobe, the player's gallery, the choices
// and answers of this visit, the paid choices and the phone chats. It is built once per visit from the story's
// tables and the player's snapshot, and found by its object name "Data_Seria".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "story/engine/episode_records.h"

namespace velmora {

class Data_Seria : public engine::Component {
public:
    static inline Data_Seria* Instance = nullptr;

    std::vector<episode::Character> Characters;
    episode::PhoneBook PhoneHistory;
    std::vector<episode::Choice> ChoiceSelected;
    std::vector<episode::Choice> QuestionSelected;
    std::vector<episode::PhoneGroup> PhoneGroups;
    std::map<std::string, std::string> BuyningChoices;

    void LoadCharactersData(int startPercent);
    void EndDataLoad();

    episode::PhoneChat* GetPhoneHistory(std::string_view chat) { return PhoneHistory.GetPhoneHistory(chat); }
    bool AddPhoneLine(std::string_view chat, std::string_view sender, int line, bool isPlayer);
    std::string GetPhoneLinesString(std::string_view chat, std::string_view sender, int season, int seria) const;
    std::string GetPhoneMessage(const episode::PhoneLine& line);
    std::string GetPhoneGroupName(std::string_view group) const;
    int Season() const { return _season; }
    int Seria() const { return _seria; }

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void LoadPhoneHistory();
    void LoadCharacter(int index, const std::string& id);

    int _season = 0;
    int _seria = 0;
    bool _isResetObject = false;
    bool _isSceneOpened = false;
    std::map<std::string, std::vector<std::string>, std::less<>> _scriptCache;
};

}  // namespace velmora
