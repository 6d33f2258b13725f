/*
 * Parses fault lines aimed at a command code and perhaps a channel, keeps them in order of arrival
 * and hands a fault out when a matching request comes. Next_Fault asks these aims before the
 * general queue, which therefore keeps its faults while an aimed one applies.
 */
#include "aimed_faults.h"

#include "sim.h"

#include <QStringList>

bool Aimed_Faults::add(const QString& text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2)
        return false;
    // Empty parts are kept here, so "9:" yields an empty channel word that fails to parse instead
    // of aiming at all channels.
    const QStringList target = words[0].split(QLatin1Char(':'));
    bool code_ok = false;
    const uint code = target[0].toUInt(&code_ok);
    if (!code_ok || code > 255 || target.size() > 2)
        return false;
    Aim aim{static_cast<quint8>(code), std::nullopt, {}};
    if (target.size() == 2) {
        bool channel_ok = false;
        const uint channel = target[1].toUInt(&channel_ok);
        if (!channel_ok || channel > 255)
            return false;
        aim.channel = static_cast<quint8>(channel);
    }
    if (!aim.faults.add(words[1]))
        return false;
    aims.push_back(std::move(aim));
    return true;
}

std::optional<Fault> Aimed_Faults::take(const QByteArray& request) {
    if (request.isEmpty())
        return std::nullopt;
    const auto code = static_cast<quint8>(request[0]);
    for (Aim& aim : aims) {
        if (aim.code != code)
            continue;
        if (aim.channel && (request.size() < 2 || static_cast<quint8>(request[1]) != *aim.channel))
            continue;
        // An aim with no fault left stays in the list and the search moves on to later matches.
        if (const std::optional<Fault> fault = aim.faults.take())
            return fault;
    }
    return std::nullopt;
}

std::optional<Fault> Next_Fault(Sim& sim, const QByteArray& request) {
    if (const std::optional<Fault> fault = sim.aimed.take(request))
        return fault;
    return sim.faults.take();
}
