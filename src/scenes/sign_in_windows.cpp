// The windows of the start scene through which the player signs in.
#include "account/sign_in_email_window.h"
#include "account/sign_in_russian.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/scene_list.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {

void BuildSignInRussian(engine::Object& canvas) {
    engine::Object& window = canvas.AddChild("SignInAuthRussian");
    window.Transform().Stretch();
    AddScrim(window);
    engine::Object& panel = AddPanel(window, "Panel", {0, 60}, {960, 900}, {0.5f, 0});
    panel.Transform().SetPivot({0.5f, 0});

    engine::Object& heading = panel.AddChild("Heading");
    heading.Transform().Place({0.5f, 1}, {0, -120}, {860, 90});
    AddLabel(heading, "Добро пожаловать", theme::Heading());
    engine::Object& prompt = panel.AddChild("Prompt");
    prompt.Transform().Place({0.5f, 1}, {0, -210}, {820, 110});
    AddLabel(prompt, "Войдите, чтобы ваши истории и покупки сохранялись в облаке", theme::Body());

    const engine::Vec2 size{780, theme::kButtonHeight};
    auto& email =
        AddButton(panel, "buttonSignInEmail", "Войти по почте", ButtonStyle::kPrimary, {0, 470}, size, {0.5f, 0});
    auto& vk =
        AddButton(panel, "buttonSignInVK", "Войти через VK ID", ButtonStyle::kSecondary, {0, 300}, size, {0.5f, 0});
    auto& guest =
        AddButton(panel, "buttonSignInGuest", "Играть как гость", ButtonStyle::kSecondary, {0, 130}, size, {0.5f, 0});
    window.Add<SignInRussian>(email, vk, guest, canvas.Child("SignInEmail"));
    window.SetActive(false);
}

}  // namespace velmora::scenes

namespace velmora::scenes {

void BuildSignInEmail(engine::Object& canvas) {
    engine::Object& window = canvas.AddChild("SignInEmail");
    window.Transform().Stretch();
    AddScrim(window);
    engine::Object& panel = AddPanel(window, "Panel", {0, 60}, {960, 1240}, {0.5f, 0});
    panel.Transform().SetPivot({0.5f, 0});

    engine::Object& heading = panel.AddChild("Heading");
    heading.Transform().Place({0.5f, 1}, {0, -120}, {700, 90});
    AddLabel(heading, "Вход по почте", theme::Heading());
    auto& close = AddIconButton(panel, "buttonClose", theme::kCloseSprite, {-90, -110}, {96, 96}, {1, 1});

    const engine::Vec2 field{800, theme::kFieldHeight};
    auto& email = AddInputField(panel, "emailInputField", "Электронная почта", {0, -290}, field, {0.5f, 1});
    auto& password = AddInputField(panel, "passwordInputField", "Пароль", {0, -440}, field, {0.5f, 1});
    auto& confirm = AddInputField(panel, "confirmPasswordInputField", "Пароль ещё раз, если вы здесь впервые",
                                  {0, -590}, field, {0.5f, 1});
    auto& eye = AddIconButton(panel, "buttonEye", theme::kEyeClosedSprite, {350, -440}, {84, 84}, {0.5f, 1});

    engine::Object& error = panel.AddChild("errorText");
    error.Transform().Place({0.5f, 1}, {0, -720}, {820, 100});
    auto& errorText = AddLabel(error, "", theme::ErrorText());

    auto& submit = AddButton(panel, "submitButton", "Войти", ButtonStyle::kPrimary, {0, 250},
                             {780, theme::kButtonHeight}, {0.5f, 0});
    engine::Object& hint = panel.AddChild("Hint");
    hint.Transform().Place({0.5f, 0}, {0, 120}, {820, 90});
    AddLabel(hint, "Почта нужна, чтобы открыть ваши истории на другом устройстве", theme::Body());

    window.Add<SignInEmail_Window>(SignInEmail_Window::Parts{
        .emailInputField = &email,
        .passwordInputField = &password,
        .confirmPasswordInputField = &confirm,
        .submitButton = &submit,
        .submitButtonText = submit.Owner().Child("Text")->Get<ui::Label>(),
        .errorText = &errorText,
        .buttonEye = &eye,
        .eyeIconImage = eye.Owner().Get<ui::Image>(),
        .eyeOpenSprite = InterfaceSprite(theme::kEyeOpenSprite),
        .eyeClosedSprite = InterfaceSprite(theme::kEyeClosedSprite),
        .buttonClose = &close,
    });
    window.SetActive(false);
}

}  // namespace velmora::scenes
