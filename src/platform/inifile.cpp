#include "platform/inifile.h"

#include "platform/cp1252.h"
#include "platform/paths.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {
// The callers' buffer is 512 bytes, one of them for the closing zero.
constexpr qsizetype Max_Text = 511;
// The language file and perhaps a fallback; more than that is rare.
constexpr qsizetype Cache_Entries = 4;

using Fold_Table = std::array<char, 256>;

// Names compare by their case-folded characters; code page 1252 keeps a folded letter in one byte,
// and a letter whose folded form it cannot hold stays as it is.
const Fold_Table& Folds() {
    static const Fold_Table table = [] {
        Fold_Table folds{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString folded = From_Cp1252(QByteArrayView(&byte, 1)).toCaseFolded();
            const QByteArray back = To_Cp1252(folded);
            folds[static_cast<std::size_t>(b)] =
                back.size() == 1 && From_Cp1252(back) == folded ? back.front() : byte;
        }
        return folds;
    }();
    return table;
}

char Fold(char c) {
    return Folds()[static_cast<unsigned char>(c)];
}

bool Is_Blank(char c) {
    return c == ' ' || c == '\t';
}

QByteArrayView Trimmed(QByteArrayView text) {
    while (!text.isEmpty() && Is_Blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && Is_Blank(text.back()))
        text.chop(1);
    return text;
}

QByteArray Folded(QByteArrayView name) {
    QByteArray folded(name.size(), Qt::Uninitialized);
    std::transform(name.begin(), name.end(), folded.begin(), Fold);
    return folded;
}

bool Same_Folded(QByteArrayView name, QByteArrayView folded) {
    return name.size() == folded.size() && std::equal(name.begin(), name.end(), folded.begin(),
                                                      [](char a, char b) { return Fold(a) == b; });
}

QString Value_Of(QByteArrayView text) {
    text = Trimmed(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front())
        text = text.sliced(1, text.size() - 2);
    return From_Cp1252(text.first(std::min(text.size(), Max_Text)));
}

// Calls each(line, begin, next) for every line of bytes[begin, end), blanks and a CR trimmed;
// next is where the following line begins. Stops early when each returns true.
template <typename Each> void For_Each_Line(QByteArrayView bytes, qsizetype begin, Each each) {
    while (begin < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', begin);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(begin, end - begin);
        if (line.endsWith('\r'))
            line.chop(1);
        if (each(Trimmed(line), begin, next))
            return;
        begin = next;
    }
}

// The name in brackets of a section line, or nothing for any other line.
std::optional<QByteArrayView> Section_Name(QByteArrayView line) {
    if (!line.startsWith('['))
        return std::nullopt;
    const qsizetype close = line.lastIndexOf(']');
    if (close <= 0)
        return std::nullopt;
    return Trimmed(line.sliced(1, close - 1));
}

QByteArrayView Name_Of(const Profile_Text& text, const Profile_Text::Section& section) {
    return QByteArrayView(text.folded_names).sliced(section.name_at, section.name_size);
}

// The asked-for name in the file's code page, trimmed like the file's names, and folded; nothing
// for a name the code page cannot hold, which no name in the file can match.
std::optional<QByteArray> Wanted(const QString& name) {
    const QByteArray bytes = To_Cp1252(name);
    if (From_Cp1252(bytes) != name)
        return std::nullopt;
    return Folded(Trimmed(bytes));
}

struct Parsed_File {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    Profile_Text text;
};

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
    if (info.size() > Largest_Profile_File)
        return nullptr;
    QFile device(path);
    if (!device.open(QIODevice::ReadOnly))
        return nullptr;
    auto file = std::make_shared<Parsed_File>();
    file->path = path;
    // Taken before reading, so a change made while reading is caught next time.
    file->size = info.size();
    file->modified = info.lastModified();
    // One byte more than allowed, so a file that grew since is refused as well.
    file->text = Parse_Profile(device.read(std::min(info.size(), Largest_Profile_File) + 1));
    cache.files.prepend(file);
    if (cache.files.size() > Cache_Entries)
        cache.files.removeLast();
    return file;
}
} // namespace

Profile_Text Parse_Profile(QByteArray bytes) {
    Profile_Text text;
    if (bytes.size() > Largest_Profile_File)
        return text;
    text.bytes = std::move(bytes);
    const QByteArrayView all(text.bytes);
    // Room for every section at once: a growing table would take half as much again meanwhile.
    text.sections.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), '[')));
    For_Each_Line(all, 0, [&](QByteArrayView line, qsizetype begin, qsizetype next) {
        const std::optional<QByteArrayView> name = Section_Name(line);
        if (!name)
            return false;
        if (!text.sections.empty())
            text.sections.back().body_end = static_cast<std::uint32_t>(begin);
        text.sections.push_back({static_cast<std::uint32_t>(text.folded_names.size()),
                                 static_cast<std::uint32_t>(name->size()),
                                 static_cast<std::uint32_t>(next),
                                 static_cast<std::uint32_t>(all.size())});
        text.folded_names.append(Folded(*name));
        return false;
    });
    // The first section of a name wins: among equal names the sort keeps the file's order, and
    // without the buffer that a stable sort takes.
    std::sort(text.sections.begin(), text.sections.end(),
              [&](const Profile_Text::Section& a, const Profile_Text::Section& b) {
                  const QByteArrayView name_a = Name_Of(text, a);
                  const QByteArrayView name_b = Name_Of(text, b);
                  return name_a < name_b || (name_a == name_b && a.body_begin < b.body_begin);
              });
    const auto last =
        std::unique(text.sections.begin(), text.sections.end(), [&](const auto& a, const auto& b) {
            return Name_Of(text, a) == Name_Of(text, b);
        });
    text.sections.erase(last, text.sections.end());
    text.sections.shrink_to_fit();
    return text;
}

QString Find_Profile_String(const Profile_Text& text, const QString& section, const QString& key,
                            const QString& default_text) {
    const QString fallback = default_text.left(Max_Text);
    const std::optional<QByteArray> wanted_section = Wanted(section);
    const std::optional<QByteArray> wanted_key = Wanted(key);
    if (!wanted_section || !wanted_key)
        return fallback;
    const auto found = std::partition_point(
        text.sections.begin(), text.sections.end(), [&](const Profile_Text::Section& s) {
            return Name_Of(text, s) < QByteArrayView(*wanted_section);
        });
    if (found == text.sections.end() || Name_Of(text, *found) != QByteArrayView(*wanted_section))
        return fallback;
    const QByteArrayView body = QByteArrayView(text.bytes).first(found->body_end);
    std::optional<QString> value;
    For_Each_Line(body, found->body_begin, [&](QByteArrayView line, qsizetype, qsizetype) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || !Same_Folded(Trimmed(line.first(equals)), *wanted_key))
            return false;
        value = Value_Of(line.sliced(equals + 1));
        return true;
    });
    return value.value_or(fallback);
}

QString Get_Profile_String(const QString& section, const QString& key, const QString& default_text,
                           const QString& file) {
    const QFileInfo info(Resolve_Case(file));
    if (!info.isFile())
        return default_text.left(Max_Text);
    const std::shared_ptr<const Parsed_File> parsed = Load(info);
    if (!parsed)
        return default_text.left(Max_Text);
    return Find_Profile_String(parsed->text, section, key, default_text);
}
