/*
 * Keeps the chosen language as one 32-character record at the start of a file in the program
 * folder. Reading checks the stored name before using it; writing stores Current_Language as it
 * stands, so callers set that first.
 */
#include "shell/language_choice.h"

#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/file_helpers.h"
#include "platform/program_state.h"
#include "platform/workplace_files.h"
#include "shell/app_info.h"
#include "shell/record_file.h"

#include <algorithm>

namespace {

constexpr int Name_Length = 32;
const QString German = QStringLiteral("DEUTSCH");

// Only a file in the program folder may be a language file: a name that leads elsewhere counts
// as no choice.
bool Is_Plain_File_Name(const QString& name) {
    static const QString Not_In_A_Name = QStringLiteral("/\\:*?\"<>|");
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c.unicode() < 0x20 || Not_In_A_Name.contains(c); });
}

// German is set first, so each path that returns 0 leaves a usable language behind.
qint32 Read_Language(Record_File& file) {
    Current_Language = German;
    // A new or cut-off file holds no full record and counts as no choice.
    if (file.size() < Name_Length)
        return 0;
    char record[Name_Length];
    std::fill(std::begin(record), std::end(record), ' ');
    file.read(0, record, Name_Length);
    // The record is longer than most names, so the blanks after "ENGLISH" must go before it is
    // compared or made into a path.
    const QString name = Trim_Blanks(Get_Text(record).toUpper());
    // German has no language file to look for.
    if (name == German)
        return 1;
    if (!Is_Plain_File_Name(name))
        return 0;
    if (File_Exists(App_Info.Program_Folder + name + QLatin1String(Language_File_Ending)) == 1) {
        Current_Language = name;
        return 1;
    }
    return 0;
}

} // namespace

qint32 Language_Change = 0;

qint32 GetSetLanguage(qint32 mode) {
    Record_File file(App_Info.Program_Folder + QLatin1String(Language_Choice_File),
                     QStringLiteral("GetSetLanguage"));
    if (mode == 0)
        return Read_Language(file);
    char record[Name_Length];
    Put_Text(record, Current_Language);
    file.write(0, record, Name_Length);
    return 1;
}
