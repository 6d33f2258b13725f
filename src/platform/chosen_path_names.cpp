#include "platform/chosen_path_names.h"

QString Folded_File_Name(QStringView name) {
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' '))
        name.chop(1);
    // Qt folds each letter to one; the sharp s folds to two.
    return name.toString()
        .normalized(QString::NormalizationForm_KD)
        .toCaseFolded()
        .replace(QChar(u'\u00DF'), QLatin1String("ss"));
}

bool Same_File_Name(const QString& name, const QString& other) {
    return Folded_File_Name(name) == Folded_File_Name(other);
}
