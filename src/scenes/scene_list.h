// The four scenes of the game, registered with the stage by their build index.
#pragma once

namespace velmora::engine {
class Object;
class Scene;
}  // namespace velmora::engine

namespace velmora::scenes {

void RegisterScenes();

// One builder a scene, each in a file of its own.
void BuildStartScene(engine::Scene& scene);
void BuildMainMenuScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);
void BuildStoryScene(engine::Scene& scene);

// The start scene's windows, under its canvas.
// The start scene's window signs in, registers and, for a migration, links; the profile page's only links.
enum class EmailWindow { kSignIn, kLinkOnly };
engine::Object& BuildSignInEmail(engine::Object& canvas, EmailWindow kind = EmailWindow::kSignIn);
void BuildSignInRussian(engine::Object& canvas);
void BuildSignInGoogle(engine::Object& canvas);
void BuildLinkAuthRussian(engine::Object& canvas);

}  // namespace velmora::scenes
