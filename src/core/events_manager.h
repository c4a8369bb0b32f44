// The bus on which the game's components meet. Every event is a static member with a raiser named after it:
// `Events_Manager::OnScene_Change(1)` calls whoever subscribed to `Events_Manager::Scene_Change`, at once, in the
// order subscribed. An event that nobody serves is lost, and a query that nobody answers returns null.
//
// Conventions of the arguments:
// - Strings are views into the raiser's text, valid during the raise; a handler that keeps one copies it.
// - A request is a step of the story interpreter, which waits for `OperationComplete` after it.
// - A save asks the save writer to write that part of the user's cloud record.
// - The characters of the save events, `LoadCharacterLayers` and `SetQuestionMessage` are 0-based indexes into the
//   episode's characters (0 the player); those of `SetCharacter`, `DestroyCharacter`, `SetMessage`, `SmsAddMessage`
//   and `SaveNewSms` are the script's 1-based speaker numbers (1 the player, 0 narration).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/system/event.h"

namespace velmora::engine {
class RenderTexture;
}
namespace velmora::media {
struct BundleFile;
}
namespace velmora::ui {
struct Sprite;
}
namespace velmora::services {
struct StoreProduct;
}

// Every event of the game, in a fixed order: EVENT(Name, Type, argument, ...) declares `Name`, an
// `Event<void(Type argument, ...)>`, and its raiser `OnName(Type argument, ...)`; QUERY(Name, Result, Type, argument)
// does the same for an event whose raiser returns the last handler's answer. The list is a macro so that the
// declarations below and the definitions in events_manager.cpp come from it alone, and so that including this header
// costs no more than the declarations.
// clang-format off
#define VELMORA_BUS_EVENTS(EVENT, QUERY, EVENT_RAISED_AS)                                                             \
    EVENT(Controller_Loading_Change, float, value, bool, isAnimation) /* percent 0-100; animate over 1 s */            \
    EVENT(Scene_Change, int, scene)                     /* build index: 0 start, 1 menu, 2 loading, 3 episode */       \
    EVENT(OpenWindowHistory, int, history)              /* the menu's window of story `history` (1-based) */           \
    EVENT(SaveGameParameter, std::string_view, name, int, value) /* "Music", "Sound", "Push": 1 on, 0 off */           \
    EVENT(UpdateMusicState)                             /* apply the Music setting to the music player */              \
    EVENT(UpdateSoundState)                             /* apply the Sound setting to the sound players */             \
    /* request: the line's background; empty position means "C" */                                                     \
    EVENT(SetBackground, std::string_view, name, std::string_view, position, std::string_view, effects)                \
    /* an episode-relative file name in the downloaded bundles */                                                      \
    QUERY(SearchSpriteInBundle, std::shared_ptr<const ui::Sprite>, std::string_view, fileName)                      \
    /* any asset, such as an audio clip, of the episode bundles */                                                     \
    QUERY(SearchFileInBundle, media::BundleFile, std::string_view, fileName)                         \
    EVENT(OperationComplete)                            /* the interpreter's last request is done */                   \
    EVENT(SetCharacter, std::string_view, character, std::string_view, emotion) /* request: a portrait */              \
    EVENT(LoadCharactersData, int, startPercent)        /* build the episode data; progress from startPercent */       \
    EVENT(CreateCharacterImage, int, number)            /* compose character `number` into a render texture */         \
    EVENT(SetTextureToCharacter, std::shared_ptr<engine::RenderTexture>, texture) /* the composed portrait */          \
    EVENT(SetMessage, std::string_view, speaker, std::string_view, message) /* request: a bubble */                    \
    EVENT(NewAction, bool, isNextString)                /* the player acted: next line, or this one again */           \
    EVENT(DestroyMessage)                               /* request: remove the bubble */                               \
    EVENT(DestroyCharacter, int, character)             /* request: hide the portrait unless it is `character` */      \
    EVENT(SetBlackScreen, bool, isEnd)                  /* fade the transition screen in */                            \
    EVENT(ClearBlackScreen, bool, isEnd)                /* fade the transition screen out */                           \
    EVENT(SetBackgroundPosition)                        /* place, pan or zoom the background after a transition */     \
    EVENT(UpdateTestModeInfo, int, line)                /* the script line shown in test mode */                       \
    EVENT(LoadBackground)                               /* load the pending background under the screen */             \
    EVENT(SetChoiceMessage)                             /* the next bubble is the prompt of a choice */                \
    EVENT(CreateChoiceButton, std::string_view, number, std::string_view, text, std::string_view, cost,                \
          int, scriptLine, bool, isInteractable)        /* request: one button; `cost` empty when free */              \
    EVENT(ChoiceButtonsVisible)                                                                                        \
    EVENT(ChoiceButtonsHide)                                                                                           \
    EVENT(SetNewScriptLineNumber, int, number)          /* the interpreter's current line */                           \
    EVENT(SwipeChoiceVisible, bool, isFirstOpen)        /* show the swipe window; not answered */                      \
    EVENT(SetSwipeChoiceParameters, std::span<const std::string>, parameters) /* request: the line's fields */         \
    /* put item `number` of a layer on the player */                                                                   \
    EVENT(SwipePositionWardrobeUpdate, std::string_view, layerName, std::string_view, number)                          \
    EVENT(SetTextObjectSwipe, std::string_view, textObject) /* caption of the current swipe item */                    \
    EVENT(ChangeImageButtonChoice, bool, isPaid)        /* the paid or the free confirm button */                      \
    /* a text field; `type` "name" asks for a new name */                                                              \
    EVENT(SetQuestionMessage, std::string_view, character, std::string_view, type, std::string_view, message)          \
    EVENT(SetNewName)                                   /* the player confirmed a typed name */                        \
    EVENT(UID_IsGet, std::string_view, UID)             /* signed in: load or create the user's record */              \
    EVENT(CurrencyUpdate)                               /* the clock count changed */                                  \
    EVENT(FeatherUpdate)                                /* the feather count was assigned */                           \
    EVENT(SaveScenarioLine, int, lineNumber)            /* save: the story's position in the script */                 \
    EVENT(SaveNewName, int, character)                  /* save: the typed name of `character` */                      \
    EVENT(SelectAudioSample, int, numberTrack, std::string_view, source) /* request: "Music" or a loop */              \
    EVENT(SelectSoundStandart, int, numberSound)        /* request: a one-shot sound; -1 stops it */                   \
    EVENT(SaveCurrentName, int, characterNumber)        /* save: which name variant the character uses */              \
    /* save: worn items of one layer, or all when empty */                                                             \
    EVENT(SaveCharacterLayers, int, pointNumber, int, characterNumber, std::string_view, layerName)                    \
    /* restore worn items from a save point */                                                                         \
    EVENT(LoadCharacterLayers, int, pointNumber, int, characterNumber, std::string_view, layerName)                    \
    EVENT(LoadSliderInit)                               /* reset the loading bar to 0 */                               \
    EVENT(SetNotification, std::string_view, type, std::string_view, notification) /* a toast */                       \
    EVENT(SaveRelations, int, character, std::string_view, type) /* "friend" or "romance" */                           \
    EVENT(SetStatNotification, int, number, int, value) /* toast: stat `number` (1-based) changed by `value` */        \
    EVENT(SaveStat, int, number, std::string_view, name) /* stat `number` (0-based) under its id `name` */             \
    EVENT(SaveChoice, int, position, bool, isBuy)       /* save: a picked option; `isBuy`: it was paid for */          \
    EVENT(SaveImage, int, number, int, status)          /* save: unlock status of the player's image `number` */       \
    EVENT(SaveArt, std::string_view, name)              /* save: scene art `name` was shown in this episode */         \
    EVENT(EndWindowVisible)                             /* show the end-of-episode window */                           \
    EVENT(SetScene)                                     /* the next background is a scene image */                     \
    EVENT(SliderIsFull)                                 /* the loading bar reached 100 */                              \
    EVENT(SaveEndSeria)                                 /* the episode is finished: advance and save */                \
    EVENT(GameMenuStateChange, bool, isActive)          /* show or hide the in-story menu */                           \
    EVENT(ExitGameToMainMenu)                           /* drop the episode objects and load scene 0 */                \
    EVENT(SetBlackScreenParameters, std::string_view, color, float, speed) /* RRGGBB, fade in seconds */               \
    EVENT(SaveWardrobeStatus)                           /* save: whether the story's wardrobe is open */               \
    EVENT(SetBlackout, std::string_view, color, int, transparent) /* tint: RRGGBB, opacity in percent */               \
    EVENT(SetParametersForChoice, std::string_view, parameters) /* "time_5,random,image_2,currency" */                 \
    EVENT(StartChoiceTimer, int, totalTime)             /* seconds */                                                  \
    EVENT(AutoClickChoiceButton, int, choice)           /* time is up: press button `choice` (1-based) */              \
    EVENT(KillChoiceTimer)                                                                                             \
    EVENT(ChangeStatusZoneMenu, bool, isActive)         /* the touch zone that opens the in-story menu */              \
    EVENT(ShuffleChoiceButtons)                                                                                        \
    EVENT(DeleteButtonForChoice, std::string_view, choice) /* remove the button of option id `choice` */               \
    EVENT(SaveCharacterCurrentLayer, int, character, std::string_view, layerName) /* "Types": body type */             \
    /* ownership of a wardrobe item */                                                                                 \
    EVENT(SaveContentLayer, int, character, std::string_view, layerName, std::string_view, idContent, int, status)     \
    EVENT(DeleteNewName, int, character)                /* save: remove the typed name of `character` */               \
    EVENT(SaveResetStatus)                              /* save: the restart mark of the current story */              \
    EVENT(SaveCurrentSeria)                             /* save: the current season and episode */                     \
    EVENT(ResetGame)                                    /* rewind the story being loaded to its start */               \
    EVENT(GetAnswerOfQuestion)                          /* the player confirmed a typed answer */                      \
    EVENT(SaveQuestion, int, position)                  /* save: the typed answer at `position` */                     \
    EVENT(RunLocalWardrobe)                             /* open the wardrobe from the in-story menu */                 \
    EVENT_RAISED_AS(ButtonWatdrobeChangeStatus, OnButtonWardrobeChangeStatus) /* refresh the menu's button */          \
    EVENT(CurrencyObjectActive, std::string_view, currencyObjectName) /* "feather" or "stat_" + number */              \
    EVENT(CurrencyPanelVisible, bool, isLeftPosition)   /* at the left edge, or the right */                           \
    EVENT(CurrencyPanelHide)                                                                                           \
    EVENT(CurrencyValuesUpdate, bool, isFirst)          /* `isFirst`: also load the icons */                           \
    EVENT(SaveGetBonusDay)                              /* save: today's daily bonus was taken */                      \
    EVENT(SaveStatusSeria)                              /* save: the episode-opened flag */                            \
    EVENT(GetTime)                                      /* refresh the server time */                                  \
    EVENT(SaveCurrencyTime, bool, isDelete)             /* save: base time of the clock regeneration */                \
    EVENT(SaveAdsTime, bool, isDelete)                  /* save: base time of the rewarded-video restore */            \
    EVENT(AdsCountUpdate)                               /* the rewarded-video counter changed */                       \
    EVENT(AdsTimerUpdate)                               /* nothing raises or serves it */                              \
    EVENT(AdsLoadStatus)                                /* the rewarded video's loaded state changed */                \
    EVENT(ShowRewardAds, bool, isEndAds)                /* `isEndAds`: the end-of-episode reward */                    \
    EVENT(SendNotificationsEnabled, bool, isOn)         /* off also cancels every scheduled reminder */                \
    EVENT(SendNotification, std::string_view, title, std::string_view, text, int, seconds) /* from now */              \
    EVENT(CancelNotifications)                                                                                         \
    /* delete the cloud record and the account, then load scene 0 */                                                   \
    EVENT(DeleteAccount)                                                                                               \
    EVENT(AuthApple, bool, isDelete)                    /* `isDelete`: for an account deletion; nothing serves it */   \
    EVENT(BackendInitCompleted)                         /* the hosted backend is ready */                              \
    EVENT(AuthGoogle)                                   /* start a Google sign-in */                                   \
    EVENT(QuitGame)                                                                                                    \
    EVENT(UpdateProductPrice, const services::StoreProduct&, product) /* the store knows the product */                \
    EVENT(BuyProduct, std::string_view, product)        /* a product id */                                             \
    EVENT(SaveEndAdsStatus)                             /* the end-of-episode video flag changed */                    \
    EVENT(EndMessageHide)                               /* the bubble is hidden; the buttons may go */                 \
    EVENT(CreateUKassaPayment, std::string_view, product, bool, repeat) /* `repeat`: reuse the stored key */           \
    EVENT(SavePayment, std::string_view, value, std::string_view, uid) /* product id, idempotence key */               \
    EVENT(RemovePayment)                                /* save: remove the pending web payment */                     \
    EVENT(CreateStatusPayment, std::string_view, status) /* "wait", "accepting", "succeeded", "canceled" */            \
    EVENT(ShowDocument, std::string_view, document)     /* "User" terms of use, "Politics" privacy policy */           \
    EVENT(GetBuyningReward, std::string_view, product)  /* grant what the product gives */                             \
    EVENT(SaveBuyningStore, std::string_view, product)  /* save: a purchase */                                         \
    EVENT(StoreProductStatusSet, std::string_view, product, bool, isActive) /* a shop offer's button */                \
    EVENT(WindowAuthActive)                             /* nothing raises or serves it */                              \
    EVENT(SignInEmail, std::string_view, email, std::string_view, password)                                            \
    EVENT(SignInVK, bool, isLink)                       /* `isLink`: link to the signed-in account instead */          \
    EVENT(SignInGuest)                                  /* an account bound to the device */                           \
    EVENT(StartInitAds)                                 /* initialise the rewarded-video service */                    \
    EVENT(RegisterEmail, std::string_view, email, std::string_view, password)                                          \
    EVENT(CloseAuthWindow)                              /* close the sign-in windows after a success */                \
    EVENT(SetAuthErrorText, std::string_view, errorText) /* shown in the e-mail window */                              \
    EVENT(WindowAuthVisibleSelect)                      /* the sign-in method window, or the link window */            \
    EVENT(LinkAuthEmail, std::string_view, email, std::string_view, password)                                          \
    EVENT(SetLinkStatusForEmail, bool, value)           /* the e-mail window links (true) or signs in */               \
    /* a phone message; the interpreter does not wait for it */                                                        \
    EVENT(SmsAddMessage, std::string_view, parameters, std::string_view, message, int, lineNumber)                     \
    EVENT(HidePhone)                                    /* request: hide the phone */                                  \
    /* save: the lines of chat `dest` sent by `source`; `line` is unused */                                            \
    EVENT(SaveNewSms, int, source, std::string_view, dest, int, line)
// clang-format on

// Expands each (type, name) pair of an event's arguments with `each`, comma-separated.
#define VELMORA_BUS_PAIRS(each, ...)                                                                                 \
    VELMORA_BUS_PICK(__VA_ARGS__ __VA_OPT__(, ) VELMORA_BUS_5, _, VELMORA_BUS_4, _, VELMORA_BUS_3, _, VELMORA_BUS_2, \
                     _, VELMORA_BUS_1, _, VELMORA_BUS_0)                                                             \
    (each, __VA_ARGS__)
#define VELMORA_BUS_PICK(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, chosen, ...) chosen
#define VELMORA_BUS_0(each, ...)
#define VELMORA_BUS_1(each, t1, n1) each(t1, n1)
#define VELMORA_BUS_2(each, t1, n1, ...) each(t1, n1), VELMORA_BUS_1(each, __VA_ARGS__)
#define VELMORA_BUS_3(each, t1, n1, ...) each(t1, n1), VELMORA_BUS_2(each, __VA_ARGS__)
#define VELMORA_BUS_4(each, t1, n1, ...) each(t1, n1), VELMORA_BUS_3(each, __VA_ARGS__)
#define VELMORA_BUS_5(each, t1, n1, ...) each(t1, n1), VELMORA_BUS_4(each, __VA_ARGS__)
#define VELMORA_BUS_PARAMETER(type, name) type name
#define VELMORA_BUS_ARGUMENT(type, name) name

#define VELMORA_BUS_DECLARE_QUERY(event, Result, ...)                                  \
    static Event<Result(VELMORA_BUS_PAIRS(VELMORA_BUS_PARAMETER, __VA_ARGS__))> event; \
    static Result On##event(VELMORA_BUS_PAIRS(VELMORA_BUS_PARAMETER, __VA_ARGS__));
#define VELMORA_BUS_DECLARE_EVENT(event, ...) VELMORA_BUS_DECLARE_QUERY(event, void __VA_OPT__(, ) __VA_ARGS__)
#define VELMORA_BUS_DECLARE_RENAMED(event, raiser) \
    static Event<void()> event;                    \
    static void raiser();
#define VELMORA_BUS_COUNT(...) +1

namespace velmora {

// Also the bus's keep-one object of the start scene. Nothing reads its `Instance`; the events work without it.
class Events_Manager : public engine::Component {
public:
    static inline Events_Manager* Instance = nullptr;

    VELMORA_BUS_EVENTS(VELMORA_BUS_DECLARE_EVENT, VELMORA_BUS_DECLARE_QUERY, VELMORA_BUS_DECLARE_RENAMED)

private:
    // Some events have no user yet, so a line of theirs lost while editing the list would otherwise go unnoticed.
    static constexpr int kEventCount = 0 VELMORA_BUS_EVENTS(VELMORA_BUS_COUNT, VELMORA_BUS_COUNT, VELMORA_BUS_COUNT);
    static_assert(kEventCount == 126);

protected:
    // A later copy destroys its object; the first is never cleared, since the bus lives for the whole process.
    void OnCreate() override;
};

}  // namespace velmora
