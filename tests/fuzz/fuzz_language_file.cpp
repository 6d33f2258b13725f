// libFuzzer target: the language-file reader on any bytes. Each key line of the text is looked up
// and must give what a plain line-by-line reading of the same rules gives.
#include "fuzz_support.h"
#include "platform/cp1252.h"
#include "platform/inifile.h"

#include <QSet>
#include <QStringList>

namespace {

const QString Marker = QStringLiteral("§§§§§§");

bool Is_Blank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString Trimmed(QString text) {
    while (!text.isEmpty() && Is_Blank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && Is_Blank(text.back()))
        text.chop(1);
    return text;
}

struct Line {
    bool is_section = false;
    QString name; // the section's, or the key's
    QString value;
};

QList<Line> Lines(const QByteArray& bytes) {
    QList<Line> lines;
    for (QString text : From_Cp1252(bytes).split(u'\n')) {
        if (text.endsWith(u'\r'))
            text.chop(1);
        text = Trimmed(text);
        const qsizetype close = text.lastIndexOf(u']');
        if (text.startsWith(u'[') && close > 0) {
            lines.append({true, Trimmed(text.mid(1, close - 1)), {}});
            continue;
        }
        const qsizetype equals = text.indexOf(u'=');
        if (equals >= 0)
            lines.append({false, Trimmed(text.left(equals)), Trimmed(text.mid(equals + 1))});
    }
    return lines;
}

// The rules, one line after the other: the first section of a name and its first key count.
QString Expected(const QList<Line>& lines, const QString& section, const QString& key) {
    QSet<QString> seen;
    bool inside = false;
    for (const Line& line : lines) {
        if (line.is_section) {
            const QString name = line.name.toCaseFolded();
            inside = !seen.contains(name) && name == Trimmed(section).toCaseFolded();
            seen.insert(name);
            continue;
        }
        if (!inside || line.name.toCaseFolded() != Trimmed(key).toCaseFolded())
            continue;
        QString value = line.value;
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value.left(511);
    }
    return Marker;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray input = Input_Bytes(bytes, size);
    const Profile_Text text = Parse_Profile(input);

    // The index points into what was read, in order and once per name.
    for (std::size_t i = 0; i < text.sections.size(); ++i) {
        const Profile_Text::Section& s = text.sections[i];
        Require(s.body_begin <= s.body_end && s.body_end <= std::uint32_t(input.size()));
        Require(s.name_at + std::uint64_t(s.name_size) <= std::uint64_t(text.folded_names.size()));
        if (i > 0) {
            const Profile_Text::Section& before = text.sections[i - 1];
            const QByteArrayView names(text.folded_names);
            Require(names.sliced(before.name_at, before.name_size) <
                    names.sliced(s.name_at, s.name_size));
        }
    }

    const QList<Line> lines = Lines(input);
    QString section;
    int asked = 0;
    for (const Line& line : lines) {
        if (line.is_section) {
            section = line.name;
            continue;
        }
        if (++asked > 64)
            break;
        const QString found = Find_Profile_String(text, section, line.name, Marker);
        Require(found.size() <= 511);
        Require(found == Expected(lines, section, line.name));
    }
    // A section the text seldom holds; the fuzzer writes the names it sees compared into inputs, so
    // the answer is the plain reading's, as for every other key.
    const QString probe = QStringLiteral("no such section \x01");
    Require(Find_Profile_String(text, probe, QStringLiteral("k"), Marker) ==
            Expected(lines, probe, QStringLiteral("k")));
    return 0;
}
