// The episode play scene, built in parts: each part lays out the objects of one group of views. The scene's own
// builder puts them together in drawing order.
#pragma once

namespace velmora {
class Character_Main;
}
namespace velmora::engine {
class Object;
class Scene;
}  // namespace velmora::engine

namespace velmora::scenes {

// The main camera and the background picture that it looks at.
void BuildStoryBackground(engine::Scene& scene);
// The portrait images and the component that composes the portraits; under the canvas, below everything else.
Character_Main& BuildPortraits(engine::Object& canvas);
// The tint and, above it, the transition screen, which covers the scene when it opens.
void BuildScreens(engine::Object& canvas);
// The message window with its name plates, the choice box and the currency panel.
void BuildMessages(engine::Object& canvas, Character_Main& portraits);
// The swipe window of galleries, looks and the wardrobe, with its pictures and its reopen button; returns its root.
// It lies above the portraits and the message window and below the tap zones and the in-story menu.
engine::Object& BuildSwipeWindow(engine::Object& canvas);
// The phone overlay with its chat and its tap zone "phoneTapZone"; above the message window, below the tap zones and
// the in-story menu.
void BuildPhone(engine::Object& canvas);
// The toasts; above everything else, and they take no taps.
void BuildToasts(engine::Object& canvas);
// The end-of-episode window inside `endScreen`, the inactive object that the interpreter shows at the episode's end.
void BuildEndScreen(engine::Object& endScreen);
// The episode's asset lookup.
void BuildAssetLookup(engine::Scene& scene);
// The options panel with the music and sound switches, hidden until the in-story menu opens it; returns its root.
engine::Object& BuildOptionsWindow(engine::Object& canvas);
// The keep-one audio player "AudioManager"; part of the start scene.
void BuildAudioManager(engine::Scene& scene);

}  // namespace velmora::scenes
