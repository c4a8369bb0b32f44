// Scene objects: a named node of the scene tree with a rectangle and components. Objects are made by a scene, or
// as children of other objects, and destroyed between frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/life.h"
#include "platform/engine/rect_transform.h"

namespace velmora::engine {

class Component;

class Object {
public:
    Object(std::string name, Object* parent, bool inWorld);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    RectTransform& Transform() { return _rect; }
    const RectTransform& Transform() const { return _rect; }
    // Objects of the world are drawn through the camera, in world units; the others on the canvas.
    bool IsInWorld() const { return _inWorld; }

    // The tree. A child is owned by its parent; a root object by the scene, or by the lasting objects.
    Object* Parent() const { return _parent; }
    Object& AddChild(std::string name);
    const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
    Object* Child(std::string_view name) const;
    // The first object of this name in the subtree, this one included.
    Object* Find(std::string_view name);
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves the object under another parent, keeping its anchors.
    void SetParent(Object& parent);

    void SetActive(bool active);
    bool IsActiveSelf() const { return _active; }
    bool IsActive() const;

    // Keeps the whole tree of this object alive across scene loads.
    void KeepAcrossScenes();
    // Ends the object and its subtree between frames.
    void Destroy();
    bool IsDestroying() const { return _destroying; }

    // Root objects are drawn in order of this number, then in the order made.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);

    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    template <class T>
    T* Get() const {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <class T>
    T* GetInChildren() {
        if (auto* own = Get<T>()) return own;
        for (const auto& child : _children)
            if (auto* found = child->GetInChildren<T>()) return found;
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        if (auto* existing = Get<T>()) return *existing;
        return Add<T>();
    }
    template <class T>
    void ForEachInChildren(auto&& visit) {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get())) visit(*match);
        for (const auto& child : _children) child->ForEachInChildren<T>(visit);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    Ref<Object> Weak() { return Ref<Object>(this, _life); }
    const Life& LifeOf() const { return _life; }

private:
    friend class Stage;
    void Attach(std::unique_ptr<Component> component);
    void ActiveChanged(bool wasActive);
    void RemoveDestroyed();

    std::string _name;
    Object* _parent;
    bool _inWorld;
    bool _active = true;
    bool _destroying = false;
    int _sortOrder = 0;
    RectTransform _rect;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Life _life;
};

}  // namespace velmora::engine
