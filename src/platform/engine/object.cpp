/*
 * Keeps the ownership, sibling order and active state of the scene tree, and tells the stage when
 * one of them changes. A parent owns its children, which hold a bare pointer back, so order and
 * parent change by moving owning pointers within or between the vectors. Destroy only marks a
 * subtree, and leaves the removal to the stage.
 */
#include "platform/engine/object.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/stage.h"
#include "platform/system/log.h"

namespace velmora::engine {

Object::Object(std::string name, Object* parent, bool inWorld)
    : _name(std::move(name)), _parent(parent), _inWorld(inWorld), _rect(*this) {}

// The life ends first, so weak references end before anything is torn down. The explicit clears
// make children go before this object's components; plain member destruction would do the reverse.
Object::~Object() {
    _life.End();
    _children.clear();
    _components.clear();
}

Object& Object::AddChild(std::string name) {
    auto child = std::make_unique<Object>(std::move(name), this, _inWorld);
    // Destroy may already have walked this subtree, so a late child takes over the mark.
    child->_destroying = _destroying;
    Object& result = *child;
    _children.push_back(std::move(child));
    Stage::Get().MarkChanged();
    return result;
}

Object* Object::Child(std::string_view name) const {
    for (const auto& child : _children)
        if (child->_name == name) return child.get();
    return nullptr;
}

Object* Object::Find(std::string_view name) {
    if (_name == name) return this;
    for (const auto& child : _children)
        if (Object* found = child->Find(name)) return found;
    return nullptr;
}

int Object::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    const auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == this; });
    return static_cast<int>(at - siblings.begin());
}

void Object::SetAsLastSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const auto at = siblings.begin() + SiblingIndex();
    // Moving B in A B C D gives A C D B: the others keep their order.
    std::rotate(at, at + 1, siblings.end());
    Stage::Get().MarkChanged();
}

void Object::SetAsFirstSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const auto at = siblings.begin() + SiblingIndex();
    std::rotate(siblings.begin(), at, at + 1);
    Stage::Get().MarkChanged();
}

void Object::SetParent(Object& parent) {
    if (&parent == _parent || !_parent) return;
    auto& siblings = _parent->_children;
    const auto at = siblings.begin() + SiblingIndex();
    // Ownership leaves the slot before the erase, which would otherwise delete this object.
    std::unique_ptr<Object> self = std::move(*at);
    siblings.erase(at);
    _parent = &parent;
    parent._children.push_back(std::move(self));
    Stage::Get().MarkChanged();
}

bool Object::IsActive() const {
    return _active && (!_parent || _parent->IsActive());
}

void Object::SetActive(bool active) {
    if (active == _active) return;
    // Under an inactive parent the effective state is the same before and after, so only the flag
    // changes.
    const bool wasActive = IsActive();
    _active = active;
    if (IsActive() != wasActive) ActiveChanged(wasActive);
    Stage::Get().MarkChanged();
}

void Object::ActiveChanged(bool wasActive) {
    Stage& stage = Stage::Get();
    if (!wasActive) {
        stage.RunCreation(*this);
        return;
    }
    for (const auto& component : _components) {
        if (component->_shown) {
            component->_shown = false;
            log::Guarded([&] { component->OnHide(); });
        }
        component->StopAllRoutines();
    }
    // Children switched off themselves were inactive already and get no second hide.
    for (const auto& child : _children)
        if (child->_active) child->ActiveChanged(true);
}

void Object::KeepAcrossScenes() {
    Stage::Get().Keep(*this);
}

void Object::Destroy() {
    if (_destroying) return;
    _destroying = true;
    for (const auto& child : _children) child->Destroy();
    Stage::Get()._destroyPending = true;
    Stage::Get().MarkChanged();
}

void Object::SetSortOrder(int order) {
    _sortOrder = order;
    Stage::Get().MarkChanged();
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    Stage& stage = Stage::Get();
    stage._components.push_back(added.Weak());
    // Runs last, when the owner and both lists are already set.
    if (!stage._loading && IsActive()) stage.Created(added);
}

}  // namespace velmora::engine
