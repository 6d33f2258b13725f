#pragma once

// A form's routing table: which handler of the form class F runs for which event, as the
// description's window procedure routes them. Handlers take the row index of the control or
// nothing; key filters take the row index and the typed character, which they may change, and
// return true to swallow it.

#include "forms/form_core.h"

#include <span>

template <class F> struct Route {
    const char* control = nullptr;
    Event event = Event::Clicked;
    int timer = 0;
    void (F::*plain)() = nullptr;
    void (F::*indexed)(int index) = nullptr;
    bool (F::*filter)(int index, QChar& character) = nullptr;

    constexpr Route(const char* name, Event on, void (F::*handler)())
        : control(name), event(on), plain(handler) {}
    constexpr Route(const char* name, Event on, void (F::*handler)(int index))
        : control(name), event(on), indexed(handler) {}
    constexpr Route(const char* name, bool (F::*key_filter)(int index, QChar& character))
        : control(name), event(Event::Char), filter(key_filter) {}
    constexpr Route(int timer_id, void (F::*handler)())
        : event(Event::Timer), timer(timer_id), plain(handler) {}
    // Event::Close
    constexpr Route(Event on, void (F::*handler)()) : event(on), plain(handler) {}
};

template <class F> void Bind_Routes(Form_Core& core, F* form, std::span<const Route<F>> routes) {
    for (const Route<F>& route : routes) {
        const auto plain = route.plain;
        const auto indexed = route.indexed;
        if (route.event == Event::Char) {
            const auto filter = route.filter;
            core.Bind_Key_Filter(route.control, [form, filter](int index, QChar& character) {
                return (form->*filter)(index, character);
            });
        } else if (route.event == Event::Timer) {
            core.Bind_Timer(route.timer, [form, plain] { (form->*plain)(); });
        } else if (route.event == Event::Close) {
            core.Bind_Close([form, plain] { (form->*plain)(); });
        } else if (indexed) {
            core.Bind(route.control, route.event,
                      [form, indexed](int index) { (form->*indexed)(index); });
        } else {
            core.Bind(route.control, route.event, [form, plain](int) { (form->*plain)(); });
        }
    }
}
