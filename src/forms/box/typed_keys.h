#pragma once

// Keys taken from the windows they were meant for and kept to be given again, in their order.

#include "forms/box/key_repeats.h"

#include <QKeyEvent>

#include <memory>
#include <utility>
#include <vector>

using Kept_Keys = std::vector<std::unique_ptr<QKeyEvent>>;

// A copy of key to give again: its time kept, its spontaneity not.
std::unique_ptr<QKeyEvent> Copy_Key(const QKeyEvent& key);

// Keys typed meanwhile, in their order; a key held down types nothing more: its repeats are no
// one's typing.
class Typed_Keys {
public:
    void Add(const QKeyEvent& key);
    const Kept_Keys& Keys() const { return keys_; }
    Kept_Keys Take() { return std::exchange(keys_, {}); }

private:
    Key_Repeats repeats_;
    Kept_Keys keys_;
};
