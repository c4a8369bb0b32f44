// The windows of the start scene through which the player signs in.
#include "account/link_auth_russia_window.h"
#include "account/sign_in_email_window.h"
#include "account/sign_in_russian.h"
#include "account/sign_in_window.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scenes/scene_list.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"

namespace velmora::scenes {
namespace {

// The references point into the canvas's object tree, so the struct can be returned by value and
// stays usable as long as the window exists. It owns nothing.
struct SignInWindow {
    engine::Object& window;
    engine::Object& panel;
    ui::Label& heading;
};

// A window of the start scene over the whole canvas: a scrim, and a panel at the bottom with a heading and a prompt
// of `promptHeight`. It starts hidden.
SignInWindow AddSignInWindow(engine::Object& canvas, std::string name, float height, std::string_view heading,
                             std::string_view prompt, float promptHeight) {
    engine::Object& window = canvas.AddChild(std::move(name));
    window.Transform().Stretch();
    AddScrim(window);
    engine::Object& panel = AddPanel(window, "Panel", {0, 60}, {960, height}, {0.5f, 0});
    // Anchored and pivoted at the bottom centre, the panel stands 60 units above the canvas's
    // bottom, and a greater `height` extends it upwards.
    panel.Transform().SetPivot({0.5f, 0});
    engine::Object& title = panel.AddChild("textMain");
    title.Transform().Place({0.5f, 1}, {0, -120}, {860, 90});
    auto& headingLabel = AddLabel(title, heading, theme::Heading());
    engine::Object& text = panel.AddChild("Prompt");
    // The prompt hangs from its top edge, 160 below the panel's top, so a larger `promptHeight`
    // grows down towards the buttons, whose positions count from the panel's bottom.
    text.Transform().Place({0.5f, 1}, {0, -160}, {820, promptHeight}, {0.5f, 1});
    AddLabel(text, prompt, theme::Body());
    window.SetActive(false);
    return {window, panel, headingLabel};
}

}  // namespace

void BuildSignInRussian(engine::Object& canvas) {
    const SignInWindow parts = AddSignInWindow(canvas, "SignInAuthRussian", 900, "Добро пожаловать",
                                               "Войдите, чтобы ваши истории и покупки сохранялись в облаке", 110);
    engine::Object& panel = parts.panel;

    // The buttons share one size and stand 170 units apart, at 470, 300 and 130 above the panel's
    // bottom. Another button needs a taller panel as well as a place in this ladder.
    const engine::Vec2 size{780, theme::kButtonHeight};
    auto& email =
        AddButton(panel, "buttonSignInEmail", "Войти по почте", ButtonStyle::kPrimary, {0, 470}, size, {0.5f, 0});
    auto& vk =
        AddButton(panel, "buttonSignInVK", "Войти через VK ID", ButtonStyle::kSecondary, {0, 300}, size, {0.5f, 0});
    auto& guest =
        AddButton(panel, "buttonSignInGuest", "Играть как гость", ButtonStyle::kSecondary, {0, 130}, size, {0.5f, 0});
    // The email window is found by name among the canvas's children, so BuildSignInEmail must have
    // run on the same canvas before this.
    parts.window.Add<SignInRussian>(email, vk, guest, canvas.Child("SignInEmail"));
}

}  // namespace velmora::scenes

namespace velmora::scenes {

// Lays out one form for two uses. The link-only form has a shorter panel, link headings and no
// button for a forgotten password; the fields, the eye button and the error label are made in
// both.
engine::Object& BuildSignInEmail(engine::Object& canvas, EmailWindow kind) {
    const bool isLinkOnly = kind == EmailWindow::kLinkOnly;
    // The other sign-in windows look this object up by its name, so a rename has to be made there
    // too.
    engine::Object& window = canvas.AddChild("SignInEmail");
    window.Transform().Stretch();
    AddScrim(window);
    engine::Object& panel = AddPanel(window, "Panel", {0, 60}, {960, isLinkOnly ? 1200.0f : 1380.0f}, {0.5f, 0});
    panel.Transform().SetPivot({0.5f, 0});

    engine::Object& heading = panel.AddChild("Heading");
    heading.Transform().Place({0.5f, 1}, {0, -120}, {700, 90});
    auto& headingText = AddLabel(heading, isLinkOnly ? "Привязать почту" : "Вход по почте", theme::Heading());
    auto& close = AddIconButton(panel, "buttonClose", theme::kCloseSprite, {-90, -110}, {96, 96}, {1, 1});

    // The fields are placed from the panel's top in steps of 150, at 290, 440 and 590, so they
    // keep their places whichever height the panel has.
    const engine::Vec2 field{800, theme::kFieldHeight};
    auto& email = AddInputField(panel, "emailInputField", "Электронная почта", {0, -290}, field, {0.5f, 1});
    auto& password = AddInputField(panel, "passwordInputField", "Пароль", {0, -440}, field, {0.5f, 1});
    auto& confirm =
        AddInputField(panel, "confirmPasswordInputField",
                      isLinkOnly ? "Пароль ещё раз" : "Пароль ещё раз для новой почты", {0, -590}, field, {0.5f, 1});
    // Shares the password field's y, and x = 350 falls inside the field's half width of 400, so
    // the eye sits at the field's right end. It is added after the field in order to lie above it.
    auto& eye = AddIconButton(panel, "buttonEye", theme::kEyeClosedSprite, {350, -440}, {84, 84}, {0.5f, 1});

    engine::Object& error = panel.AddChild("errorText");
    error.Transform().Place({0.5f, 1}, {0, -720}, {820, 100});
    // Starts empty; the label is handed to the window's component for its messages.
    auto& errorText = AddLabel(error, "", theme::ErrorText());

    // The position counts from the bottom, so it changes with the panel's height: 1200 - 250 = 950
    // and 1380 - 425 = 955 below the top, nearly the same distance under the error text in both
    // forms.
    auto& submit = AddButton(panel, "submitButton", "Войти", ButtonStyle::kPrimary, {0, isLinkOnly ? 250.0f : 425.0f},
                             {780, theme::kButtonHeight}, {0.5f, 0});
    // Stays null in the link-only form and is passed on as null, so SignInEmail_Window has to be
    // able to do without this button.
    ui::Button* forgot = nullptr;
    if (!isLinkOnly) {
        forgot = &AddButton(panel, "buttonForgotPassword", "Забыли пароль?", ButtonStyle::kSecondary, {0, 255},
                            {780, theme::kButtonHeight}, {0.5f, 0});
    }
    engine::Object& hint = panel.AddChild("Hint");
    hint.Transform().Place({0.5f, 0}, {0, 105}, {820, 90});
    AddLabel(hint, "Почта нужна, чтобы открыть ваши истории на другом устройстве", theme::Body());

    // Designated initialisers must keep the order in which Parts declares its members. The
    // pointers refer to objects in the window's own tree. In the link-only form both headings are
    // the same text, so switching between them changes nothing on screen.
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
        .buttonForgotPassword = forgot,
        .linkCaption = "Привязать",
        .heading = &headingText,
        .signInHeading = isLinkOnly ? "Привязать почту" : "Вход по почте",
        .linkHeading = "Привязать почту",
    });
    // Hidden once it is complete; the returned reference lets a caller outside the start scene
    // show it.
    window.SetActive(false);
    return window;
}

}  // namespace velmora::scenes

namespace velmora::scenes {

// The heading is created empty and its label goes to SignIn_Window; the other windows made through
// AddSignInWindow have fixed headings and leave that reference unused.
void BuildSignInGoogle(engine::Object& canvas) {
    const SignInWindow parts =
        AddSignInWindow(canvas, "SignIn", 740, "",
                        "Вход не завершён. Попробуйте ещё раз, чтобы ваши истории сохранялись в облаке", 130);
    engine::Object& panel = parts.panel;

    const engine::Vec2 size{780, theme::kButtonHeight};
    auto& signIn = AddButton(panel, "buttonSignIn", "Войти", ButtonStyle::kPrimary, {0, 300}, size, {0.5f, 0});
    auto& quit = AddButton(panel, "buttonQuit", "Выйти из игры", ButtonStyle::kSecondary, {0, 130}, size, {0.5f, 0});
    parts.window.Add<SignIn_Window>(signIn, quit, parts.heading);
}

// Offers two ways to link an account. Its prompt is the longest of the three, hence the height of
// 170.
void BuildLinkAuthRussian(engine::Object& canvas) {
    const SignInWindow parts = AddSignInWindow(canvas, "LinkAuthRussian", 800, "Новый способ входа",
                                               "Вход через Google и Apple больше не поддерживается. Привяжите почту "
                                               "или VK ID: прогресс и покупки останутся с вами",
                                               170);
    engine::Object& panel = parts.panel;

    const engine::Vec2 size{780, theme::kButtonHeight};
    auto& email =
        AddButton(panel, "buttonLinkEmail", "Привязать почту", ButtonStyle::kPrimary, {0, 300}, size, {0.5f, 0});
    auto& vk = AddButton(panel, "buttonLinkVK", "Привязать VK ID", ButtonStyle::kSecondary, {0, 130}, size, {0.5f, 0});
    // As with the sign-in window, "SignInEmail" must already be a child of this canvas when the
    // lookup runs.
    parts.window.Add<LinkAuthRussia_Window>(email, vk, canvas.Child("SignInEmail"));
}

}  // namespace velmora::scenes
