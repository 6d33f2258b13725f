#include "platform/inifile.h"

#include "platform/cp1252.h"
#include "platform/paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringView>

#include <algorithm>
#include <memory>

namespace {
// The callers' buffer is 512 bytes, one of them for the closing zero.
constexpr qsizetype Max_Text = 511;
// The language file and perhaps a fallback; more than that is rare.
constexpr qsizetype Cache_Entries = 4;

// Keyed by case-folded names, so a lookup ignores case the way a case-insensitive compare does.
using Section = QHash<QString, QString>;

struct Parsed_File {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QHash<QString, Section> sections;
};

bool Is_Blank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView Trimmed(QStringView text) {
    while (!text.isEmpty() && Is_Blank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && Is_Blank(text.back()))
        text.chop(1);
    return text;
}

QString Value_Of(QStringView text) {
    text = Trimmed(text);
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
        text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return text.left(Max_Text).toString();
}

QHash<QString, Section> Parse(const QString& text) {
    QHash<QString, Section> sections;
    // Null before the first section and inside a repeated one: the first section of a name wins.
    // Only valid until the next section is added, which is also when it is replaced.
    Section* current = nullptr;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = Trimmed(line);
        if (line.startsWith(u'[')) {
            const qsizetype close = line.lastIndexOf(u']');
            if (close > 0) {
                const QString name = Trimmed(line.mid(1, close - 1)).toString().toCaseFolded();
                current = sections.contains(name) ? nullptr : &sections[name];
                continue;
            }
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || current == nullptr)
            continue;
        const QString key = Trimmed(line.left(equals)).toString().toCaseFolded();
        if (!current->contains(key))
            current->insert(key, Value_Of(line.mid(equals + 1)));
    }
    return sections;
}

// Every caption of every form comes through here at start, so the parsed files are kept and only
// read again when their size or time changes.
struct File_Cache {
    QMutex mutex;
    QList<std::shared_ptr<const Parsed_File>> files; // most recently used first
};

File_Cache& Cache() {
    static File_Cache cache;
    return cache;
}

std::shared_ptr<const Parsed_File> Load(const QFileInfo& info) {
    File_Cache& cache = Cache();
    QMutexLocker lock(&cache.mutex);
    const QString path = info.absoluteFilePath();
    const auto it = std::find_if(cache.files.begin(), cache.files.end(),
                                 [&](const auto& file) { return file->path == path; });
    if (it != cache.files.end()) {
        std::shared_ptr<const Parsed_File> file = *it;
        cache.files.erase(it);
        if (file->size == info.size() && file->modified == info.lastModified()) {
            cache.files.prepend(file);
            return file;
        }
    }
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly))
        return nullptr;
    auto file = std::make_shared<Parsed_File>();
    file->path = path;
    // Taken before reading, so a change made while reading is caught next time.
    file->size = info.size();
    file->modified = info.lastModified();
    file->sections = Parse(From_Cp1252(device.readAll()));
    cache.files.prepend(file);
    if (cache.files.size() > Cache_Entries)
        cache.files.removeLast();
    return file;
}
} // namespace

QString Get_Profile_String(const QString& section, const QString& key, const QString& default_text,
                           const QString& file) {
    const QFileInfo info(Resolve_Case(file));
    if (!info.isFile())
        return default_text.left(Max_Text);
    const std::shared_ptr<const Parsed_File> parsed = Load(info);
    if (!parsed)
        return default_text.left(Max_Text);
    // Asked-for names are trimmed like the file's: a caller may pass a key with a trailing blank.
    const auto found_section =
        parsed->sections.constFind(Trimmed(section).toString().toCaseFolded());
    if (found_section == parsed->sections.cend())
        return default_text.left(Max_Text);
    const auto found_key = found_section->constFind(Trimmed(key).toString().toCaseFolded());
    if (found_key == found_section->cend())
        return default_text.left(Max_Text);
    return *found_key;
}
