#include "forms/font_text.h"

#include "forms/form_def.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace {
constexpr int Weight_Field = 5;

// Segoe UI where it is installed, as on the platform the forms were drawn on. Elsewhere Carlito:
// of the free faces measured over every form, its widths let every German caption fit the room
// the form gives it at the same size.
QString Ui_Face() {
    static const QString face = [] {
        for (const QString& family : {QStringLiteral("Segoe UI"), QStringLiteral("Carlito")})
            if (QFontDatabase::hasFamily(family))
                return family;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return face;
}

bool Parse_Size(const QStringList& fields, QFont& font) {
    bool ok = false;
    const int size = fields.value(1).trimmed().toInt(&ok);
    if (!ok || size == 0)
        return false;
    if (size < 0)
        font.setPixelSize(-size);
    else
        font.setPointSize(size);
    return true;
}

void Parse_Weight(const QStringList& fields, QFont& font) {
    bool ok = false;
    const int weight = fields.value(Weight_Field).trimmed().toInt(&ok);
    if (ok && weight > 0)
        font.setWeight(static_cast<QFont::Weight>(qBound(1, weight, 1000)));
}
} // namespace

QFont Font_From_Text(const QString& text) {
    QFont font(Ui_Face());
    const QStringList fields = text.split(QLatin1Char(','));
    if (!Parse_Size(fields, font)) {
        if (text != QLatin1String(Default_Font))
            return Font_From_Text(QString::fromLatin1(Default_Font));
        font.setPointSize(8);
    }
    Parse_Weight(fields, font);
    return font;
}

const QFont& Default_Control_Font() {
    static const QFont font = Font_From_Text(QString::fromLatin1(Default_Font));
    return font;
}

void Use_Program_Face() {
    QApplication::setFont(Default_Control_Font());
}
