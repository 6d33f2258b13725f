/*
 * Translates port numbers to device names and back. Off Windows both directions consult the
 * environment before the fixed family table, and they read it anew on each call, so a changed
 * variable takes effect at once.
 */
#include "platform/comport/com_port_names.h"

#include <QRegularExpression>
#include <array>

namespace {

constexpr int Highest_Port = 256;

#ifndef Q_OS_WIN
struct Device_Family {
    const char* prefix;
    int first_port;
};
// Each family covers 32 numbers in a row, so the first_port values must stay at least 32 apart, or
// an earlier entry would hide part of a later one.
constexpr int Family_Size = 32;
constexpr std::array<Device_Family, 3> Families{{
    {"/dev/ttyS", 1},
    {"/dev/ttyUSB", 33},
    {"/dev/ttyACM", 65},
}};

QString Override(int n) {
    return qEnvironmentVariable(QStringLiteral("KORVEL_COM%1").arg(n).toLatin1().constData());
}
#endif

} // namespace

QString Com_Port_Device(int n) {
    if (n < 1 || n > Highest_Port)
        return {};
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(n);
#else
    QString device = Override(n);
    if (!device.isEmpty())
        return device;
    for (const Device_Family& family : Families) {
        // Port 40 falls in the family that starts at 33 and becomes index 7, /dev/ttyUSB7.
        if (n >= family.first_port && n < family.first_port + Family_Size)
            return QLatin1String(family.prefix) + QString::number(n - family.first_port);
    }
    return {};
#endif
}

int Com_Port_Number(const QString& device) {
    // Off Windows an unset variable reads as empty, so an empty name would match the first unset
    // number in the scan below.
    if (device.isEmpty())
        return 0;
#ifdef Q_OS_WIN
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(device);
    if (!match.hasMatch())
        return 0;
    const int n = match.captured(1).toInt();
    // The pattern admits numbers up to 999; COM257 ends here as 0.
    return n <= Highest_Port ? n : 0;
#else
    for (int n = 1; n <= Highest_Port; ++n) {
        if (Override(n) == device)
            return n;
    }
    // Plain decimal only, so that "ttyS01" does not pass for ttyS1.
    static const QRegularExpression fixed(
        QStringLiteral("^(/dev/tty(?:S|USB|ACM))(0|[1-9][0-9]?)$"));
    const QRegularExpressionMatch match = fixed.match(device);
    if (!match.hasMatch())
        return 0;
    const int index = match.captured(2).toInt();
    // The pattern admits indexes up to 99. Without this check ttyUSB40 would become 73, which
    // belongs to ttyACM8.
    if (index >= Family_Size)
        return 0;
    for (const Device_Family& family : Families) {
        if (match.captured(1) != QLatin1String(family.prefix))
            continue;
        // A port whose number is given to another device by the environment is not this one.
        const int n = family.first_port + index;
        return Override(n).isEmpty() ? n : 0;
    }
    return 0;
#endif
}
