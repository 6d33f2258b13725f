/*
 * Finds the X11 connection, if any, and keeps what the first lookups through it gave.
 */
#include "forms/box/box_display.h"

#include <QGuiApplication>

void* Display_Connection() {
#if QT_CONFIG(xcb)
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection();
#endif
    return nullptr;
}

quint32 Display_Time_Property() {
    // The first call settles it for the run: the application must exist by then.
    static const quint32 property = Find_Time_Property(Display_Connection());
    return property;
}

Close_Request_Atoms& Display_Close_Request_Atoms() {
    // A Box_Close_Watch copies these when made; later changes miss it.
    static Close_Request_Atoms atoms = Find_Close_Request_Atoms(Display_Connection());
    return atoms;
}
