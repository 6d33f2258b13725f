#pragma once

// A form's routing table: which handler of the form class F runs for which event, as the
// form's window procedure routes them. Handlers take the row index of the control or
// nothing. A typing rule takes the row index and the text typed or pasted with the field before
// and after it, and says what the field does with it (const: typing and pastes alike ask it).

#include "forms/form_core.h"

#include <span>

template <class F> struct Route {
    const char* control = nullptr;
    Event event = Event::Clicked;
    int timer = 0;
    void (F::*plain)() = nullptr;
    void (F::*indexed)(int index) = nullptr;
    Key_Outcome (F::*key_rule)(int index, const Typed_Text& typed) const = nullptr;

    constexpr Route(const char* name, Event on, void (F::*handler)())
        : control(name), event(on), plain(handler) {}
    constexpr Route(const char* name, Event on, void (F::*handler)(int index))
        : control(name), event(on), indexed(handler) {}
    constexpr Route(const char* name,
                    Key_Outcome (F::*rule)(int index, const Typed_Text& typed) const)
        : control(name), event(Event::Char), key_rule(rule) {}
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
            const auto rule = route.key_rule;
            core.Bind_Key_Rule(route.control, [form, rule](int index, const Typed_Text& typed) {
                return (form->*rule)(index, typed);
            });
        } else if (route.event == Event::Timer) {
            core.Bind_Timer(route.timer, [form, plain] { (form->*plain)(); });
        } else if (route.event == Event::Close) {
            core.Bind_Close([form, plain] { (form->*plain)(); });
        } else {
            // Declared, never guessed from the handler: a closing control often runs another
            // one than the close box, which may refuse or wait for an action's end.
            const bool closes = route.event == Event::Close_Clicked;
            if (closes)
                core.Mark_Close_Control(route.control);
            const Event event = closes ? Event::Clicked : route.event;
            if (indexed)
                core.Bind(route.control, event,
                          [form, indexed](int index) { (form->*indexed)(index); });
            else
                core.Bind(route.control, event, [form, plain](int) { (form->*plain)(); });
        }
    }
}
