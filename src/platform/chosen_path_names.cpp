#include "platform/chosen_path_names.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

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

QString Real_File_Path(const QString& path) {
    const QFileInfo end(Link_End(path));
    // The folder's own links, and a ".." after one, as the system takes them; a folder that is
    // not there has no links to follow.
    const QString folder = QFileInfo(end.path()).canonicalFilePath();
    const QString place =
        folder.isEmpty() ? end.absoluteFilePath() : folder + QLatin1Char('/') + end.fileName();
    return QDir::cleanPath(place);
}

bool Same_File_Path(const QString& path, const QString& other) {
    QString a = Real_File_Path(path);
    QString b = Real_File_Path(other);
    for (;;) {
        if (a == b)
            return true;
        const std::optional<File_Id> id = File_Id_Of(a);
        if (id && id == File_Id_Of(b))
            return true;
        const QFileInfo one(a);
        const QFileInfo two(b);
        if (one.isRoot() || two.isRoot() || !Same_File_Name(one.fileName(), two.fileName()))
            return false;
        a = one.path();
        b = two.path();
    }
}
