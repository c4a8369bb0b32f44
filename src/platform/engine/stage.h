// The objects that exist now: those of the loaded scene and those kept across scenes. It loads scenes by build index,
// runs the lifecycle, and takes destruction and scene changes between frames.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/system/event.h"

namespace velmora::engine {

class Component;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// What a scene builder fills: the scene's root objects.
class Scene {
public:
    Object& Create(std::string name);
    Object& CreateInWorld(std::string name);
    int Index() const { return _index; }

private:
    friend class Stage;
    explicit Scene(int index) : _index(index) {}
    int _index;
};

class Stage {
public:
    static Stage& Get();

    void RegisterScene(int index, SceneBuilder builder);
    // Takes effect between frames; from the request on no input reaches the old scene.
    void LoadScene(int index);
    bool IsSceneChangePending() const { return _pendingScene >= 0; }
    int ActiveScene() const { return _activeScene; }

    // After a scene's objects have been destroyed, with its build index.
    Event<void(int)> SceneUnloaded;
    // After a newly loaded scene's objects have been created, with its build index.
    Event<void(int)> ActiveSceneChanged;

    // A root object of the current scene, made at once; outside a scene load its components are created at once.
    Object& Create(std::string name);
    Object& CreateInWorld(std::string name);
    // The first active object of that name, searched through every tree.
    Object* Find(std::string_view name) const;

    // Root objects in drawing order: the world first, then the canvas, each by sort order.
    std::vector<Object*> RootsInDrawingOrder() const;
    template <class Visit>
    void ForEachRoot(Visit&& visit) const {
        for (const auto& root : _sceneRoots) visit(*root);
        for (const auto& root : _lastingRoots) visit(*root);
    }

    // One frame of behaviour: first frames, frames, routines.
    void Update();
    // Between frames: ends what was destroyed, then applies a requested scene change.
    void Settle();
    void Pause(bool paused);
    bool IsPaused() const { return _paused; }

    // Ends everything, as when the app quits.
    void Clear();

    // Anything that changes what is drawn calls this; the frame loop draws only after it.
    void MarkChanged() { _changed = true; }
    bool TakeChanged() { return std::exchange(_changed, false); }

private:
    friend class Object;
    friend class Component;
    friend class Scene;

    Stage() = default;
    Object& MakeRoot(std::string name, bool inWorld);
    void Keep(Object& object);
    void Created(Component& component);
    void RunCreation(Object& object);
    void Sweep();
    static bool SweepTree(Object& object);
    static void EndComponents(Object& object);
    void ApplySceneChange();

    std::map<int, SceneBuilder> _builders;
    std::vector<std::unique_ptr<Object>> _sceneRoots;
    std::vector<std::unique_ptr<Object>> _lastingRoots;
    // Every live component in the order created, for the frame calls; gaps are removed between frames.
    std::vector<Ref<Component>> _components;
    std::vector<Ref<Component>> _awaitingFirstFrame;
    int _activeScene = -1;
    int _pendingScene = -1;
    bool _loading = false;
    bool _paused = false;
    bool _changed = true;
    bool _destroyPending = false;
};

}  // namespace velmora::engine
