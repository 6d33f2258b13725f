#pragma once

// What the numeric input control tells its receivers of every key before it acts on it.

enum class Key_Message { Key_Down, Key_Up, Char };

struct VeveDaroZoz_Key_Notify {
    int Key = 0; // Key_Down, Key_Up: the Qt key; Char: the character, a number field's comma
                 // already the point
    Key_Message Message = Key_Message::Char;
    bool Discard = false; // set by a receiver: the field drops the key
};
