#pragma once

// A service that code of a lower layer calls and that a higher layer, or a test, fills: one
// function object (or a small struct of them), empty until someone installs one.

#include <type_traits>
#include <utility>

template <class Fn> class Service {
public:
    // A copy, so that a service that replaces itself while it runs stays alive until it returns.
    Fn get() const { return fn_; }
    // Installs next and hands back the one it replaced.
    Fn exchange(Fn next) { return std::exchange(fn_, std::move(next)); }

private:
    Fn fn_{};
};

// Installs a replacement for its lifetime and then puts back whatever was there before, so that
// hooks nest and a test leaves the program's own services as it found them.
template <class Fn> class Scoped_Service {
public:
    Scoped_Service(Service<Fn>& service, std::type_identity_t<Fn> replacement)
        : service_(service), previous_(service.exchange(std::move(replacement))) {}
    ~Scoped_Service() { service_.exchange(std::move(previous_)); }
    Scoped_Service(const Scoped_Service&) = delete;
    Scoped_Service& operator=(const Scoped_Service&) = delete;

private:
    Service<Fn>& service_;
    Fn previous_;
};
