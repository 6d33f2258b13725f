#include "support/file_attributes_fixture.h"

#include <QFile>
#include <QList>
#include <QtEndian>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/xattr.h>
#endif

QByteArray Access_List(std::initializer_list<Access_Entry> entries) {
    QByteArray list;
    const auto put = [&list](auto value) {
        const auto little = qToLittleEndian(value);
        list.append(reinterpret_cast<const char*>(&little), sizeof little);
    };
    put(quint32(2)); // the version the kernel reads
    for (const Access_Entry& entry : entries) {
        put(quint16(entry.kind));
        put(entry.bits);
        put(entry.id);
    }
    return list;
}

#ifdef Q_OS_LINUX
int Set_Attribute(const QString& path, const char* name, const QByteArray& value) {
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(),
                      size_t(value.size()), 0) == 0
               ? 0
               : errno;
}

File_Attributes Attributes_Of(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    const File_Attributes unreadable{{"(unreadable)", {}}};
    QByteArray names(4096, '\0');
    const ssize_t listed = ::listxattr(file.constData(), names.data(), size_t(names.size()));
    if (listed < 0)
        return errno == ENOTSUP ? File_Attributes() : unreadable;
    names.resize(listed);
    File_Attributes attributes;
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t got =
            ::getxattr(file.constData(), name.constData(), value.data(), size_t(value.size()));
        if (got < 0)
            return unreadable;
        value.resize(got);
        attributes.emplace(name, value);
    }
    return attributes;
}
#endif
