#pragma once

// A form the user's click or key opened takes every key typed after that click, as at rest, also
// within the double-click interval: no box's rule judges them. Only the repeats of a key held
// since before the click are dropped, with their releases: the form never had its press.

#include "forms/box/key_repeats.h"

#include <QObject>
#include <QSet>

class QDialog;

class Form_Own_Keys : public QObject {
public:
    explicit Form_Own_Keys(QDialog& form);
    ~Form_Own_Keys() override;
    Form_Own_Keys(const Form_Own_Keys&) = delete;
    Form_Own_Keys& operator=(const Form_Own_Keys&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& form_;
    Key_Repeats repeats_;
    // Keys by the display's code where it gives one, else by Qt's key, pressed since the form was
    // opened.
    QSet<int> own_keys_;
};
