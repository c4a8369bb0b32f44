// The promo-code window. The typed code is looked up in the code table that is kept outside the game under
// "System/Codes"; a good code grants feathers and clocks and, unless it is reusable, is recorded under the user's
// "Codes", so that it is refused from then on. When a read or the record's write fails, nothing is granted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/services/database.h"
#include "platform/system/task.h"

namespace velmora {

namespace ui {
class Button;
class InputField;
}  // namespace ui

class Promocode_Control : public engine::Component {
public:
    struct Parts {
        ui::InputField* inputText;
        // Carries the CodesWindow_Info.
        engine::Object* infoRewardWindow;
        ui::Button* buttonSend;
        ui::Button* buttonClose;
        // The input panel, hidden while the result window shows.
        engine::Object* mainWindow;
    };
    explicit Promocode_Control(Parts parts);

    static constexpr std::string_view kUsedMessage = "Код уже был использован.";
    static constexpr std::string_view kUnknownMessage = "Такого кода не существует.";
    // Without the full stop: the player cannot tell an unknown code from a failed lookup, but support can.
    static constexpr std::string_view kFailedMessage = "Такого кода не существует";

    void SendCode();
    void CloseWindow();
    void ShowInfoWindow(std::string_view message);

protected:
    void OnShow() override;
    void OnFirstFrame() override;

private:
    engine::Routine ISendCode();
    engine::Routine IGetCode();
    engine::Routine IAddReward();
    void Grant(std::string_view reward);

    ui::InputField* _inputText;
    engine::Object* _infoRewardWindow;
    ui::Button* _buttonSend;
    ui::Button* _buttonClose;
    engine::Object* _mainWindow;
    services::DatabaseReference _dbReference;
    std::string _code;
    Task<services::Snapshot> _currentTask;
    Task<> _currentWrite;
    std::string _reward;
    // Codes recorded in this run: refused at once, even before their record reaches the database.
    std::vector<std::string> _codes;
    bool _isAlreadyCode = false;
    bool _isAlreadyCodeBase = false;
};

}  // namespace velmora
