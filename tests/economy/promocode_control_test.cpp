#include <gmock/gmock.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "../platform/services/server_fixture.h"
#include "core/data_main.h"
#include "economy/codes_window_info.h"
#include "economy/promocode_control.h"
#include "platform/engine/stage.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

namespace velmora {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

// The promo window and its result window against a real server, whose code table the operator writes.
class PromoCodes : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Stage::Get().Clear();
        _user = SignUp();
        Data_Main::UID = _user.uid;
        Data_Main::Currency_Count = 5;  // the first assignment is the start-up's, and silent
        Data_Main::Currency_Count = 5;
        Data_Main::Feather_Count = 100;

        engine::Object& window = engine::Stage::Get().Create("windowCode");
        engine::Object& main = window.AddChild("mainWindow");
        _input = &main.AddChild("inputText").Add<ui::InputField>();
        _send = &main.AddChild("buttonSend").Add<ui::Button>();
        auto& close = main.AddChild("buttonClose").Add<ui::Button>();
        engine::Object& info = window.AddChild("infoRewardWindow");
        _text = &info.AddChild("text").Add<ui::Label>();
        _info = &info.Add<CodesWindow_Info>(
            CodesWindow_Info::Parts{.mainWindow = &main,
                                    .buttonClose = &info.AddChild("buttonClose").Add<ui::Button>(),
                                    .buttonSend = _send,
                                    .text = _text});
        info.SetActive(false);
        _window = &window.Add<Promocode_Control>(Promocode_Control::Parts{.inputText = _input,
                                                                          .infoRewardWindow = &info,
                                                                          .buttonSend = _send,
                                                                          .buttonClose = &close,
                                                                          .mainWindow = &main});
        _infoWindow = &info;
        _mainWindow = &main;
        Frame();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            EXPECT_TRUE(FramesUntil([] { return !services::Database::Default().HasPendingWrites(); }));
        }
        engine::Stage::Get().Clear();
        Data_Main::UID.clear();
        ServerTest::TearDown();
    }

    // One frame of the game; with `_spoilWrites`, a write that the server refuses joins each frame's batch, so that
    // every write of the frame fails with it.
    void Frame() {
        engine::time::AdvanceFrame(kFrameSeconds, kFrameSeconds);
        engine::Stage::Get().Update();
        engine::Stage::Get().Settle();
        if (_spoilWrites) _spoilers.push_back(services::Database::Default().Root().Child("System/Codes/x").SetValue(1));
        services::Database::Default().EndFrame();
        main_thread::RunPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    template <class Done>
    bool FramesUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
        }
        return true;
    }

    // The operator's own write, as the table is kept outside the game.
    void SetTable(const std::string& json) {
        const std::string database = (DeviceFolder().parent_path() / "velmora.db").string();
        const std::string command = "'" + testing_support::ServerProgram().string() + "' --database '" + database +
                                    "' --set System/Codes '" + json + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Types the code, sends it and waits for the result window; its message. The send button stays locked until
    // the result window is closed.
    std::string Send(const std::string& typed) {
        _input->SetText(typed);
        _send->Clicked();
        EXPECT_FALSE(_send->IsInteractable());
        EXPECT_TRUE(FramesUntil([this] { return _infoWindow->IsActiveSelf(); })) << typed;
        EXPECT_FALSE(_mainWindow->IsActiveSelf());
        EXPECT_FALSE(_send->IsInteractable());
        const std::string message = _text->Text();
        _info->Close();
        EXPECT_TRUE(_mainWindow->IsActiveSelf());
        EXPECT_TRUE(_send->IsInteractable());
        return message;
    }

    services::Snapshot StoredCodes() {
        const auto read = services::Database::Default().Root().Child(_user.uid + "/Codes").GetValue();
        EXPECT_TRUE(Complete(read));
        return read.Succeeded() ? read.Result() : services::Snapshot();
    }

    services::AuthUser _user;
    ui::InputField* _input = nullptr;
    ui::Button* _send = nullptr;
    ui::Label* _text = nullptr;
    CodesWindow_Info* _info = nullptr;
    Promocode_Control* _window = nullptr;
    engine::Object* _infoWindow = nullptr;
    engine::Object* _mainWindow = nullptr;
    bool _spoilWrites = false;
    std::vector<Task<>> _spoilers;
};

TEST_F(PromoCodes, EachCodeGrantsWhatTheTableSaysOnceUnlessReusable) {
    SetTable(R"({"SPRING": "F_50,C_2", "FOREVER": "U,F_10", "MINUS": "F_-5", "ZERO": "F_0", "ODD": "X_3,C_1",
                 "ONLYU": "U", "0": "F_7", "NUMBER": 5, "BROKEN": "F_x,C_4", "OLD": "F_1",
                 "HUGE": "F_2147483647,C_2147483647", "TINY": "F_-99999999999"})");
    const Task<> old = services::Database::Default().Root().Child(_user.uid + "/Codes/OLD").SetValue(1);
    ASSERT_TRUE(FramesUntil([&] { return old.IsCompleted(); }));

    struct Case {
        std::string typed;
        std::string message;
        int feathers;
        int clocks;
    };
    const std::string used = std::string(Promocode_Control::kUsedMessage);
    const std::string unknown = std::string(Promocode_Control::kUnknownMessage);
    const std::vector<Case> cases = {
        {"SPRING", "Перьев +50 Часов +2", 150, 7},
        {"SPRING", used, 150, 7},
        {" spring ", unknown, 150, 7},  // codes are matched exactly
        {" SPRING\t", used, 150, 7},    // but white space around is not part of them
        {"OLD", used, 150, 7},          // recorded before this run
        {"FOREVER", "Перьев +10", 160, 7},
        {"FOREVER", "Перьев +10", 170, 7},
        {"MINUS", "Перьев -5", 165, 7},
        {"ZERO", "Перьев 0", 165, 7},
        {"ODD", "Часов +1", 165, 8},
        {"ONLYU", "", 165, 8},
        {"", "Перьев +7", 172, 8},  // an empty field is the code "0"
        {"NUMBER", unknown, 172, 8},
        {"BROKEN", "Часов +4", 172, 12},
        {"SPRING.1", unknown, 172, 12},  // no key may hold it, so it is not looked up
        {"NOPE", unknown, 172, 12},
        {"HUGE", "Перьев +2147483647 Часов +2147483647", INT_MAX, INT_MAX},
        {"TINY", "Перьев -99999999999", INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Send(c.typed), c.message) << c.typed;
        EXPECT_EQ(Data_Main::Feather_Count, c.feathers) << c.typed;
        EXPECT_EQ(Data_Main::Currency_Count, c.clocks) << c.typed;
    }
    EXPECT_EQ(_input->Text(), "");

    const services::Snapshot stored = StoredCodes();
    for (const char* code : {"SPRING", "OLD", "MINUS", "ZERO", "ODD", "0", "BROKEN", "HUGE", "TINY"}) {
        EXPECT_EQ(stored.Child(code).AsInteger(), 1) << code;
    }
    for (const char* code : {"FOREVER", "ONLYU", "NUMBER", "NOPE"}) EXPECT_FALSE(stored.HasChild(code)) << code;
    const std::vector<std::string> lines = Lines();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) { return line.find("\"F_x\"") != line.npos; }));
}

TEST_F(PromoCodes, AFailedReadGrantsNothing) {
    const std::string failed = std::string(Promocode_Control::kFailedMessage);
    EXPECT_EQ(Send("SPRING"), failed);  // no table at all
    SetTable(R"({"SPRING": "F_50,C_2"})");
    Data_Main::UID = "someoneElsesNode";  // the server refuses the read of another's codes
    EXPECT_EQ(Send("SPRING"), failed);
    EXPECT_EQ(Data_Main::Feather_Count, 100);
    EXPECT_EQ(Data_Main::Currency_Count, 5);
    EXPECT_FALSE(StoredCodes().Exists());
}

TEST_F(PromoCodes, AFailedRecordGrantsNothingAndTheCodeMayBeTriedAgain) {
    SetTable(R"({"SPRING": "F_50,C_2"})");
    _spoilWrites = true;
    EXPECT_EQ(Send("SPRING"), std::string(Promocode_Control::kFailedMessage));
    EXPECT_EQ(Data_Main::Feather_Count, 100);
    EXPECT_EQ(Data_Main::Currency_Count, 5);
    _spoilWrites = false;
    ASSERT_TRUE(FramesUntil(
        [this] { return std::ranges::all_of(_spoilers, [](const Task<>& t) { return t.IsCompleted(); }); }));
    EXPECT_FALSE(StoredCodes().Exists());

    EXPECT_EQ(Send("SPRING"), "Перьев +50 Часов +2");
    EXPECT_EQ(Data_Main::Feather_Count, 150);
    EXPECT_EQ(StoredCodes().Child("SPRING").AsInteger(), 1);
}

// Hiding the window ends the lookup's routine; the window must not come back with its send button locked.
// The close button waits for the lookup, which could otherwise end between recording the code and granting it; a
// window hidden all the same (another page opened) comes back ready for the next code.
TEST_F(PromoCodes, TheWindowStaysDuringALookupAndComesBackReadyWhenHiddenAllTheSame) {
    SetTable(R"({"SPRING": "F_50,C_2", "AUTUMN": "F_5"})");
    _input->SetText("SPRING");
    _send->Clicked();
    _window->CloseWindow();
    Frame();
    EXPECT_TRUE(_window->Owner().IsActive());

    _window->Owner().SetActive(true);
    _input->SetText("AUTUMN");
    _send->Clicked();
    _window->Owner().SetActive(false);
    Frame();
    _window->Owner().SetActive(true);
    Frame();
    EXPECT_TRUE(_send->IsInteractable());
    EXPECT_TRUE(_mainWindow->IsActiveSelf());
    EXPECT_EQ(Send("AUTUMN"), "Перьев +5");
}

}  // namespace
}  // namespace velmora
