/*
 * Asks for a drive and leaves the choice in USB_Drive as a letter and a colon. Opening the window
 * clears USB_Drive and fills the list; cmdRefresh fills it again, and OK stores the selected entry
 * and closes. Fill_Drive_Combo also serves the stick reader, so both windows offer entries of the
 * same form. On Windows, Platform_Version decides whether the list is limited to USB drives or
 * offers the whole alphabet.
 */
#include "datafiles/dxusblw.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "platform/file_helpers.h"
#include "platform/language_texts.h"
#include "platform/services.h"

#include <QComboBox>
#include <QOperatingSystemVersion>
#include <QSysInfo>

QString USB_Drive;

namespace {
// No language section, no help and no close box: OK is the only way out.
constexpr Form_Def DXUSBLW_Form{.form = "DXUSBLW",
                                .caption = "Laufwerksauswahl",
                                .place = {0, 0, 277, 140},
                                .style = Window_Style::Sizable,
                                .section = "",
                                .background = System_Button_Face};

// clang-format off
constexpr Control_Def DXUSBLW_Controls[] = {
    {1000, "cmdOK", Kind::Button, "Übernehmen", {144, 60, 110, 28}},
    {1001, "cmdRefresh", Kind::Button, "Aktualisieren", {164, 20, 88, 22}},
    {1002, "cbZielaufwerk", Kind::Combo, "", {92, 20, 51, 21}},
    {1003, "lblZielaufwerk", Kind::Label, "Zielaufwerk:", {12, 24, 71, 20}},
};
// clang-format on

constexpr Message_Def DXUSBLW_Messages[] = {
    {1, "Es wurde kein Wechsellaufwerk gefunden!"},
};

const QString All_Letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

QString Drive_Letters() {
#ifdef Q_OS_WIN
    // Platforms before this one could not tell removable drives from others.
    constexpr double Drive_Types_Version = 5.01;
    // The bound has the form that Platform_Version returns: 5.01 means version 5.1, while 5.0
    // gives 5.00 and gets all letters.
    if (Platform_Version() < Drive_Types_Version)
        return All_Letters;
#endif
    // Elsewhere every letter is one of the drive table: no other letter names a folder.
    return Get_USB_Drives();
}

} // namespace

void Fill_Drive_Combo(QComboBox* combo, const QString& letters) {
    combo->clear();
    for (const QChar letter : letters)
        Add_Combo_Item(combo, letter + QLatin1Char(':'));
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

double Platform_Version() {
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    int major = os.majorVersion();
    int minor = os.minorVersion();
    if (major < 0) {
        // Not known to Qt (Linux): the kernel's release, "6.1.0-18-amd64".
        const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
        // A missing part reads as an empty string and toInt gives 0 for text that is no number, so
        // an odd release name yields 0 and no fault.
        major = parts.value(0).toInt();
        minor = parts.value(1).toInt();
    }
    // Two decimals for the minor keep versions in order: 10.2 gives 10.02 and 10.15 gives 10.15. A
    // negative minor, Qt's mark for an unknown one, counts as 0.
    return major + qMax(minor, 0) / 100.0;
}

const Route<DXUSBLW> DXUSBLW::Routes[] = {
    {"cmdRefresh", Event::Clicked, &DXUSBLW::DXUSBLW_CMDREFRESH_BN_CLICKED},
    {"cmdOK", Event::Clicked, &DXUSBLW::DXUSBLW_CMDOK_BN_CLICKED},
};

DXUSBLW::DXUSBLW(QWidget* owner) : Form(owner, DXUSBLW_Form) {
    Build(this, DXUSBLW_Controls, Routes);
    DXUSBLW_WM_CREATE();
    Control("cmdOK")->setFocus();
}

void DXUSBLW::DXUSBLW_WM_CREATE() {
    Fill_USB_Drive_List();
    // Starts empty, so that a drive from an earlier choice can't pass for this one.
    USB_Drive.clear();
}

void DXUSBLW::Fill_USB_Drive_List() {
    auto* list = Control<QComboBox>("cbZielaufwerk");
    list->clear();
    Msg_Box(QStringLiteral("Version: ") + QLatin1Char(' ') +
                QString::number(Platform_Version(), 'g', 15),
            QString());
    Fill_Drive_Combo(list, Drive_Letters());
}

void DXUSBLW::DXUSBLW_CMDREFRESH_BN_CLICKED() {
    Fill_USB_Drive_List();
}

void DXUSBLW::DXUSBLW_CMDOK_BN_CLICKED() {
    USB_Drive = Control_Text(Control("cbZielaufwerk"));
    // An entry has two characters, such as "E:". Any other length brings the message, but the
    // window still closes, so callers have to look at USB_Drive.
    if (USB_Drive.size() != 2)
        Msg_Box(Message_Text(QString(), Message(DXUSBLW_Messages, 1)), QString());
    Close_Form(this, 0);
}

qint32 DXUSBLW_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXUSBLW>(parent));
}
