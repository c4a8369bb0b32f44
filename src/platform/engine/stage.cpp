/*
 * Holds the object trees of the loaded scene and those kept across scenes, and decides when their
 * components are created, started, stepped and ended. Builders are registered by index first, and
 * LoadScene then only records a request. Update calls the hooks of one frame. Settle frees what
 * was destroyed and afterwards swaps scenes, so a scene is not torn down while Update walks its
 * components.
 */
#include "platform/engine/stage.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/system/log.h"

namespace velmora::engine {

Object& Scene::Create(std::string name) {
    return Stage::Get().MakeRoot(std::move(name), false);
}
Object& Scene::CreateInWorld(std::string name) {
    return Stage::Get().MakeRoot(std::move(name), true);
}

Stage& Stage::Get() {
    static Stage stage;
    return stage;
}

void Stage::RegisterScene(int index, SceneBuilder builder) {
    _builders[index] = std::move(builder);
}

// An unknown index leaves an earlier request standing; a second valid request before Settle
// replaces the first.
void Stage::LoadScene(int index) {
    if (!_builders.contains(index)) {
        log::Error("No scene with build index {}", index);
        return;
    }
    _pendingScene = index;
}

Object& Stage::Create(std::string name) {
    return MakeRoot(std::move(name), false);
}
Object& Stage::CreateInWorld(std::string name) {
    return MakeRoot(std::move(name), true);
}

// The list holds pointers, so the returned reference stays good when later roots make the vector
// grow.
Object& Stage::MakeRoot(std::string name, bool inWorld) {
    auto& root = _sceneRoots.emplace_back(std::make_unique<Object>(std::move(name), nullptr, inWorld));
    MarkChanged();
    return *root;
}

Object* Stage::Find(std::string_view name) const {
    Object* found = nullptr;
    const auto search = [&](const auto& self, Object& object) -> void {
        // ForEachRoot cannot be stopped early, so once something is found the remaining calls
        // return here. An inactive or dying object also hides everything below it.
        if (found || !object.IsActiveSelf() || object.IsDestroying()) return;
        if (object.Name() == name) {
            found = &object;
            return;
        }
        for (const auto& child : object.Children()) self(self, *child);
    };
    ForEachRoot([&](Object& root) { search(search, root); });
    return found;
}

std::vector<Object*> Stage::RootsInDrawingOrder() const {
    std::vector<Object*> roots;
    ForEachRoot([&](Object& root) { roots.push_back(&root); });
    // The sort is stable: roots of equal order keep their ForEachRoot order, scene roots before
    // lasting ones. World 5, canvas 0 and world 1 come out as world 1, world 5, canvas 0.
    std::stable_sort(roots.begin(), roots.end(), [](const Object* a, const Object* b) {
        if (a->IsInWorld() != b->IsInWorld()) return a->IsInWorld();
        return a->SortOrder() < b->SortOrder();
    });
    return roots;
}

// Moves the whole tree that holds the object, not the object alone. A root that is already lasting
// is not found among the scene roots, and nothing happens.
void Stage::Keep(Object& object) {
    Object* root = &object;
    while (root->Parent()) root = root->Parent();
    const auto at =
        std::find_if(_sceneRoots.begin(), _sceneRoots.end(), [&](const auto& r) { return r.get() == root; });
    if (at == _sceneRoots.end()) return;
    _lastingRoots.push_back(std::move(*at));
    // The move above left a null slot, which ForEachRoot would dereference if it stayed.
    _sceneRoots.erase(at);
}

void Stage::Created(Component& component) {
    if (component._created) return;
    // Set before OnCreate, so a nested call for the same component returns at once.
    component._created = true;
    log::Guarded([&] { component.OnCreate(); });
    // Tested after OnCreate, which may have disabled the component or deactivated its owner;
    // OnShow is then left out.
    if (component._enabled && component._owner->IsActive() && !component._shown) {
        component._shown = true;
        log::Guarded([&] { component.OnShow(); });
    }
    _awaitingFirstFrame.push_back(component.Weak());
}

// Creates parents before their children. An inactive object stops the walk for its whole subtree.
void Stage::RunCreation(Object& object) {
    if (!object.IsActive()) return;
    // Indexing, since a component may add others to its object while it is created.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (!component._created) {
            Created(component);
        } else if (component._enabled && !component._shown) {
            component._shown = true;
            log::Guarded([&] { component.OnShow(); });
        }
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) RunCreation(*object._children[i]);
}

void Stage::Update() {
    std::vector<Ref<Component>> starting;
    // Taking the list first means that components queued during OnFirstFrame wait for the next
    // Update, as do those put back below because they are not live yet.
    starting.swap(_awaitingFirstFrame);
    for (const auto& ref : starting) {
        Component* component = ref.Get();
        if (!component || component->_started || component->_owner->IsDestroying()) continue;
        if (!component->IsLive()) {
            _awaitingFirstFrame.push_back(ref);
            continue;
        }
        component->_started = true;
        log::Guarded([&] { component->OnFirstFrame(); });
    }
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].Get();
        if (component && component->_started && component->IsLive()) log::Guarded([&] { component->OnFrame(); });
    }
    // Routines step after every OnFrame call of this update. This loop tests neither _started nor
    // IsLive.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].Get();
        if (component && !component->_routines.empty()) component->StepRoutines();
    }
}

void Stage::Settle() {
    Sweep();
    ApplySceneChange();
    // Pruned last, because both steps above can free components.
    std::erase_if(_components, [](const Ref<Component>& ref) { return !ref.IsAlive(); });
}

void Stage::Pause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].Get();
        if (component && component->_created && !component->_ended) log::Guarded([&] { component->OnPause(paused); });
    }
}

// Ends an object's own components before those of its children, with OnHide before OnDestroyed. A
// component that was never created gets no OnDestroyed but still loses its subscriptions and
// routines.
void Stage::EndComponents(Object& object) {
    for (const auto& component : object.Components()) {
        if (component->_ended) continue;
        component->_ended = true;
        if (component->_shown) {
            component->_shown = false;
            log::Guarded([&] { component->OnHide(); });
        }
        if (component->_created) log::Guarded([&] { component->OnDestroyed(); });
        component->UnsubscribeAll();
        component->StopAllRoutines();
    }
    for (const auto& child : object.Children()) EndComponents(*child);
}

// Ends the destroyed part of a tree; true when the object itself goes.
bool Stage::SweepTree(Object& object) {
    if (object.IsDestroying()) {
        EndComponents(object);
        return true;
    }
    auto& children = object._children;
    // Slots are only emptied inside the loop and erased after it, so the indexes do not shift
    // during the walk.
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (SweepTree(*children[i])) children[i].reset();
    }
    std::erase(children, nullptr);
    return false;
}

void Stage::Sweep() {
    // Ending a component may destroy more objects, so this repeats until nothing is left to end.
    while (std::exchange(_destroyPending, false)) {
        for (auto* roots : {&_sceneRoots, &_lastingRoots}) {
            for (std::size_t i = 0; i < roots->size(); ++i)
                if (SweepTree(*(*roots)[i])) (*roots)[i].reset();
            std::erase(*roots, nullptr);
        }
    }
}

void Stage::ApplySceneChange() {
    if (_pendingScene < 0) return;
    // Cleared before the builder runs, so a LoadScene call made while this scene is being built or
    // created counts as a new request for the next Settle.
    const int index = std::exchange(_pendingScene, -1);
    const int old = _activeScene;
    for (const auto& root : _sceneRoots) root->Destroy();
    Sweep();
    // The first load has no old scene (-1) and raises no event.
    if (old >= 0) SceneUnloaded(old);

    _activeScene = index;
    _loading = true;
    Scene scene(index);
    log::Guarded([&] { _builders.at(index)(scene); });
    // The flag spans the builder only; it is down again when RunCreation starts on the finished
    // trees.
    _loading = false;
    // Creation may move roots to the lasting objects, so the list is taken first.
    std::vector<Object*> roots;
    for (const auto& root : _sceneRoots) roots.push_back(root.get());
    // These pointers outlast a Keep call, which moves ownership and not the object.
    for (Object* root : roots) RunCreation(*root);
    ActiveSceneChanged(index);
    Sweep();
    MarkChanged();
}

// Registered builders stay, so scenes can be loaded again. With the active index back at -1, the
// next load raises no SceneUnloaded.
void Stage::Clear() {
    _pendingScene = -1;
    for (auto* roots : {&_sceneRoots, &_lastingRoots})
        for (const auto& root : *roots) root->Destroy();
    Sweep();
    _components.clear();
    _awaitingFirstFrame.clear();
    _activeScene = -1;
}

}  // namespace velmora::engine
