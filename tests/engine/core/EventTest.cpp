/*
 * Checks that an event runs its callbacks in the order they were connected, drops those whose
 * owner node has died, and copes with a callback that connects, disconnects or destroys the event
 * during an emit.
 */
#include "engine/core/Event.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <memory>

using engine::Event;

TEST(Event, CallbacksRunInOrderAndDieWithTheirOwner) {
    Event<int> e;
    std::vector<int> seen;
    auto owner = std::make_unique<engine::Node>();
    e.connect([&](int v) { seen.push_back(v); });
    e.connect(owner.get(), [&](int v) { seen.push_back(v * 10); });
    e.emit(1);
    owner.reset();
    e.emit(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST(Event, DisconnectDuringEmitAndConnectDuringEmit) {
    Event<> e;
    int a = 0, b = 0;
    int id_b = 0;
    e.connect([&] {
        ++a;
        // id_b is captured by reference, so by emit time this reads the id stored below, not the 0
        // it began with.
        e.disconnect(id_b);
        e.connect([&] { ++b; });
    });
    id_b = e.connect([&] { b += 100; });
    e.emit();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // disconnected before its turn; the new one waits for the next emit
    e.emit();
    // The first callback has just connected another one, which waits in turn; the 1 comes from the
    // one connected in the first emit.
    EXPECT_EQ(b, 1);
}

TEST(Event, ACallbackMayFreeTheObjectThatOwnsTheEvent) {
    struct Button {
        Event<> pressed;
    };
    auto button = std::make_unique<Button>();
    int after = 0;
    button->pressed.connect([&] { button.reset(); });
    button->pressed.connect([&] { ++after; });
    button->pressed.emit();  // under ASan this would be a use after free
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(after, 0);
}
