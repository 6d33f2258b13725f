#include "forms/qt_translation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// Language files are named in capitals and plain letters: "ESPANOL" for "español".
QString Plain_Capitals(const QString& name) {
    QString plain;
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c.toUpper());
    return plain;
}

// A language is named by its English or its own name ("DEUTSCH", "ENGLISH", "FRANCAIS").
QLocale::Language Qt_Language(const QString& language) {
    const QString wanted = Plain_Capitals(language);
    if (wanted.isEmpty())
        return QLocale::AnyLanguage;
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto candidate = static_cast<QLocale::Language>(l);
        const QLocale locale(candidate);
        // Without data of its own a language would show the default locale's names.
        if (locale.language() != candidate)
            continue;
        // A native name may carry its country: "español de España".
        const QString native = Plain_Capitals(locale.nativeLanguageName());
        if (Plain_Capitals(QLocale::languageToString(candidate)) == wanted || native == wanted ||
            native.startsWith(wanted + QLatin1Char(' ')))
            return candidate;
    }
    return QLocale::AnyLanguage;
}

QPointer<QTranslator> Installed;

} // namespace

void Load_Qt_Translation(const QString& language) {
    // Owned by the application, so that it goes with it.
    delete Installed.data();
    const QLocale::Language qt_language = Qt_Language(language);
    QLocale::setDefault(qt_language == QLocale::AnyLanguage ? QLocale::system()
                                                            : QLocale(qt_language));
    if (qt_language == QLocale::AnyLanguage)
        return;
    // A translation would turn the windows right to left for its language; the forms are placed
    // left to right in every language.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(qt_language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    Installed = translator;
}
