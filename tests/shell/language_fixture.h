#pragma once

// A language for one test: "DEUTSCH", or a real language file written in code page 1252 into a
// folder of its own (the profile reader keeps parsed files by path).

#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "support/test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class Language_Fixture {
public:
    // An empty text writes no file: the language's file is missing.
    Language_Fixture(const QString& language, const QString& file_text) {
        saved_language = Current_Language;
        saved_file = Language_File;
        Current_Language = language;
        Language_File = dir.path() + QLatin1Char('/') + language + QStringLiteral(".INI");
        if (file_text.isEmpty())
            return;
        if (!Write_File(Language_File, To_Cp1252(file_text)))
            qFatal("language file not written");
    }
    ~Language_Fixture() {
        Current_Language = saved_language;
        Language_File = saved_file;
    }
    Language_Fixture(const Language_Fixture&) = delete;
    Language_Fixture& operator=(const Language_Fixture&) = delete;

    QTemporaryDir dir;

private:
    QString saved_language;
    QString saved_file;
};
