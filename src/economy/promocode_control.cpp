#include "economy/promocode_control.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/data_main.h"
#include "core/record.h"
#include "economy/codes_window_info.h"
#include "economy/promo_reward.h"
#include "platform/engine/object.h"
#include "platform/system/log.h"
#include "platform/text/numbers.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace velmora {
namespace {

// Kept by the operator; every user may read it and nobody may write it from the game.
constexpr std::string_view kCodeTable = "System/Codes";
// The user's own record of the codes used, one key a code.
constexpr std::string_view kUsedCodes = "Codes";
constexpr std::int32_t kUsedMark = 1;

}  // namespace

Promocode_Control::Promocode_Control(Parts parts)
    : _inputText(parts.inputText),
      _infoRewardWindow(parts.infoRewardWindow),
      _buttonSend(parts.buttonSend),
      _buttonClose(parts.buttonClose),
      _mainWindow(parts.mainWindow) {}

void Promocode_Control::OnFirstFrame() {
    _dbReference = services::Database::Default().Root();
    Subscribe(_buttonSend->Clicked, &Promocode_Control::SendCode);
    Subscribe(_buttonClose->Clicked, &Promocode_Control::CloseWindow);
}

void Promocode_Control::OnShow() {
    // Hiding the window ends a lookup under way, so it comes back ready for the next code.
    if (_infoRewardWindow->IsActiveSelf()) return;
    _mainWindow->SetActive(true);
    _buttonSend->SetInteractable(true);
}

void Promocode_Control::SendCode() {
    _buttonSend->SetInteractable(false);
    Start(ISendCode());
}

// Not while a code is being looked up: hiding the window would end the lookup between recording the code and granting
// its reward, and the code would be spent for nothing.
void Promocode_Control::CloseWindow() {
    if (!_buttonSend->IsInteractable()) return;
    Owner().SetActive(false);
}

void Promocode_Control::ShowInfoWindow(std::string_view message) {
    if (auto* info = _infoRewardWindow->Get<CodesWindow_Info>()) info->GetText(message);
    _infoRewardWindow->SetActive(true);
    _mainWindow->SetActive(false);
}

engine::Routine Promocode_Control::ISendCode() {
    _isAlreadyCode = false;
    _isAlreadyCodeBase = false;
    const std::optional<std::string> code = economy::PromoCodeKey(_inputText->Text());
    if (!code) {
        ShowInfoWindow(kUnknownMessage);
        co_return;
    }
    _code = *code;
    _isAlreadyCode = std::ranges::find(_codes, _code) != _codes.end();
    _currentTask = record::At(record::User(kUsedCodes)).GetValue();
    co_await engine::Completed(_currentTask);
    if (!_currentTask.Succeeded()) {
        log::Warning("Promo code: the codes used could not be read: {}", _currentTask.Error().message);
        ShowInfoWindow(kFailedMessage);
        co_return;
    }
    _isAlreadyCodeBase = _currentTask.Result().HasChild(_code);
    if (_isAlreadyCode || _isAlreadyCodeBase) {
        ShowInfoWindow(kUsedMessage);
        co_return;
    }
    Start(IGetCode());
}

engine::Routine Promocode_Control::IGetCode() {
    _currentTask = _dbReference.Child(kCodeTable).GetValue();
    co_await engine::Completed(_currentTask);
    if (!_currentTask.Succeeded() || !_currentTask.Result().Exists()) {
        log::Warning("Promo code: the code table could not be read: {}",
                     _currentTask.Succeeded() ? "it is empty" : _currentTask.Error().message);
        ShowInfoWindow(kFailedMessage);
        co_return;
    }
    const services::Snapshot entry = _currentTask.Result().Child(_code);
    if (!entry.Exists()) {
        ShowInfoWindow(kUnknownMessage);
        co_return;
    }
    const std::optional<std::string> reward = entry.AsString();
    if (!reward) {
        log::Warning("{}/{}: {} is not a text of rewards; the code is refused", kCodeTable, _code, entry.RawJson());
        ShowInfoWindow(kUnknownMessage);
        co_return;
    }
    _reward = *reward;
    Start(IAddReward());
}

engine::Routine Promocode_Control::IAddReward() {
    _inputText->SetText("");
    const economy::PromoReward reward = economy::ReadPromoReward(_reward);
    for (const std::string& item : reward.malformed) {
        log::Warning("{}/{}: the item \"{}\" is not a kind, \"_\" and an integer; skipped", kCodeTable, _code, item);
    }
    if (!reward.reusable) {
        _codes.push_back(_code);
        _currentWrite = record::At(record::User(kUsedCodes) / _code).SetValue(kUsedMark);
        co_await engine::Completed(_currentWrite);
        if (!_currentWrite.Succeeded()) {
            // Granted only once recorded: a code whose record failed may be tried again.
            std::erase(_codes, _code);
            log::Warning("Promo code: its use could not be recorded: {}", _currentWrite.Error().message);
            ShowInfoWindow(kFailedMessage);
            co_return;
        }
    }
    for (const economy::PromoItem& item : reward.items) {
        if (item.currency == economy::PromoCurrency::kFeathers) {
            Data_Main::Feather_Count = text::SaturatingAdd(Data_Main::Feather_Count, item.amount);
        } else {
            Data_Main::Currency_Count = text::SaturatingAdd(Data_Main::Currency_Count, item.amount);
        }
    }
    ShowInfoWindow(economy::RewardText(reward.items));
}

}  // namespace velmora
