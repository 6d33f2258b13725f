/*
 * Judges the whole text after every edit, part by part between the points, so that a key which
 * could not lead to an address is refused at once.
 */
#include "forms/ip_address_edit.h"

#include <QStringList>
#include <QValidator>

namespace {
class Ipv4_Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*pos*/) const override {
        const QStringList parts = input.split(QLatin1Char('.'));
        if (parts.size() > 4)
            return Invalid;
        bool complete = parts.size() == 4;
        for (const QString& part : parts) {
            if (part.size() > 3)
                return Invalid;
            for (QChar c : part)
                if (!c.isDigit())
                    return Invalid;
            // A number still to be typed, not an error: "10.0.0." and the empty text stay
            // Intermediate, so typing can go on.
            if (part.isEmpty()) {
                complete = false;
                continue;
            }
            if (part.toInt() > 255)
                return Invalid;
        }
        return complete ? Acceptable : Intermediate;
    }
};
} // namespace

Ip_Address_Edit::Ip_Address_Edit(QWidget* parent) : Line_Edit(parent) {
    setValidator(new Ipv4_Validator(this));
}
