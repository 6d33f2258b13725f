#include "forms/form_type_ahead.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {
struct Kept_For {
    QPointer<const QWidget> form;
    Kept_Keys keys;
};

Kept_For& Kept() {
    static Kept_For kept;
    return kept;
}

int& Program_Steps() {
    static int steps = 0;
    return steps;
}
} // namespace

void Keep_For_Form(const QWidget& form, Kept_Keys keys) {
    Kept_For& kept = Kept();
    if (kept.form != &form) {
        kept.form = &form;
        kept.keys.clear();
    }
    for (auto& key : keys)
        kept.keys.push_back(std::move(key));
}

bool Has_Kept_For_Form(const QWidget& form) {
    return Kept().form == &form && !Kept().keys.empty();
}

Kept_Keys Take_Kept_For_Form(const QWidget& form) {
    Kept_For& kept = Kept();
    Kept_Keys keys;
    if (kept.form == &form)
        keys.swap(kept.keys);
    kept = {};
    // The gate and the window's action keep keys of different windows, each in its order; their
    // times, the display's where it gives them (which wrap), put them back into one.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return static_cast<qint32>(static_cast<quint32>(a->timestamp() - b->timestamp())) < 0;
    });
    return keys;
}

std::unique_ptr<QKeyEvent> Copy_Key(const QKeyEvent& key) {
    auto copy = std::make_unique<QKeyEvent>(
        key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
        key.nativeModifiers(), key.text(), key.isAutoRepeat(), static_cast<quint16>(key.count()));
    copy->setTimestamp(key.timestamp());
    return copy;
}

Program_Step::Program_Step() {
    ++Program_Steps();
}

Program_Step::~Program_Step() {
    --Program_Steps();
}

bool Opened_By_User() {
    return Program_Steps() == 0;
}

Form_Loop::Form_Loop() : steps_before_(Program_Steps()) {
    Program_Steps() = 0;
}

Form_Loop::~Form_Loop() {
    Program_Steps() = steps_before_;
}
