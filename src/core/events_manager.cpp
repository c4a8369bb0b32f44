/*
 * Defines the event objects and the functions that raise them from a single list, so that the two
 * cannot drift apart. A raiser forwards its arguments to the event of the same name.
 */
#include "core/events_manager.h"

#include "core/keep_one.h"
#include "platform/media/bundle.h"

// The events are built during static initialisation, so nothing may subscribe from a static initialiser of its own.

#define VELMORA_BUS_DEFINE_QUERY(event, Result, ...)                                            \
    Event<Result(VELMORA_BUS_PAIRS(VELMORA_BUS_PARAMETER, __VA_ARGS__))> Events_Manager::event; \
    Result Events_Manager::On##event(VELMORA_BUS_PAIRS(VELMORA_BUS_PARAMETER, __VA_ARGS__)) {   \
        return event(VELMORA_BUS_PAIRS(VELMORA_BUS_ARGUMENT, __VA_ARGS__));                     \
    }
// An event is a query that returns nothing; `__VA_OPT__` drops the comma when there are no
// parameters.
#define VELMORA_BUS_DEFINE_EVENT(event, ...) VELMORA_BUS_DEFINE_QUERY(event, void __VA_OPT__(, ) __VA_ARGS__)
// For parameterless events whose raiser is not named "On" plus the event.
#define VELMORA_BUS_DEFINE_RENAMED(event, raiser) \
    Event<void()> Events_Manager::event;          \
    void Events_Manager::raiser() {               \
        event();                                  \
    }

namespace velmora {

VELMORA_BUS_EVENTS(VELMORA_BUS_DEFINE_EVENT, VELMORA_BUS_DEFINE_QUERY, VELMORA_BUS_DEFINE_RENAMED)

void Events_Manager::OnCreate() {
    KeepOne(*this, Instance);
}

}  // namespace velmora
