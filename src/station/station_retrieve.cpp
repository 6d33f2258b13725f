#include "link/block_commands.h"
#include "link/link_open.h"
#include "link/station_checks.h"
#include "link/value_requests.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/str.h"
#include "records/cfg_conventions.h"
#include "records/cfg_rebuild.h"
#include "records/station_status_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "records/usb_stick_file.h"
#include "station/dxstation.h"
#include "station/station_pages.h"
#include "station/station_transfer.h"

#include <QThread>

#include <memory>

namespace {

const QString Section = QStringLiteral("DXSTATION");
const QString Procedure = QStringLiteral("DXSTATION_CMDRETRIEVE_BN_CLICKED");

QString Text(const char* key) {
    return Get_Lng_Text(Section, QString::fromLatin1(key));
}

// German with its own icon; another language's text gets a line break and the stop icon.
void Plain_Box(QWidget* owner, const char* key, const QString& german, Msg_Icon german_icon) {
    if (Is_German())
        Msg_Box(german, Msg_Caption, Msg_Buttons::Ok, german_icon, owner);
    else
        Msg_Box(Text(key) + QStringLiteral("\r\n"), Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error,
                owner);
}

void Save_First_Box(QWidget* owner) {
    Plain_Box(owner, "msgText_4", QStringLiteral("Bitte zuerst speichern!\r\n"), Msg_Icon::Warning);
}

void Retrieve_Failed_Box(QWidget* owner) {
    Plain_Box(owner, "msgText_5",
              QStringLiteral("Die Konfiguration konnte nicht abgerufen weden.!\r\n"),
              Msg_Icon::Information);
}

// The channel's number only for a channel block; the station block's text has none.
void Checksum_Box(QWidget* owner, const char* key, const QString& number) {
    const QString text = Is_German() ? QStringLiteral("Falsche Checksummebei Kanal: ") : Text(key);
    Msg_Box(text + number + QStringLiteral("\r\n"), Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error,
            owner);
}

bool Overwrite(QWidget* owner, const QString& name) {
    const QString question =
        Is_German() ? QStringLiteral("Es existiert bereits eine Station mit dem Namen:")
                    : Text("msgText_8");
    const QString ask = Is_German() ? QStringLiteral("Soll diese Station überschrieben werden?")
                                    : Text("msgText_9");
    Msg_Box_Request request;
    request.text = question + QStringLiteral("\r\n\r\n") + name + QStringLiteral("\r\n\r\n") + ask +
                   QStringLiteral("\r\n");
    request.caption = Msg_Caption;
    request.buttons = Msg_Buttons::Yes_No;
    request.icon = Msg_Icon::Question;
    request.default_button = Msg_Result::Yes;
    request.owner = owner;
    return Msg_Box(request) == Msg_Result::Yes;
}

// The blocks of one retrieve, read in the order the logger is asked.
struct Retrieve_Job {
    DXSTATION& window;
    KVKommunikationsStruktur& link;
    Transfer_Scope& scope;
    Stick_Config_File blocks{};
    IdentitatBlock identity{};
    StationStatusRecord status{};

    bool Channels() {
        for (int c = 0; c < Channel_Count; ++c) {
            KanalBlock& block = blocks.Kanal[c];
            if (status.Kanal_Aktiv[c] != 0) {
                if (DX_Get_Kanal(link, block, c) == 0)
                    return false;
                if (Check_CFG_Checksum(Block_Bytes(block)) != 1) {
                    Init_Kanal(block);
                    block.Kanal_Aktiv = 1;
                    Checksum_Box(&window, "msgText_32", Str(c + 1));
                }
            } else {
                Init_Kanal(block);
            }
            scope.Progress(c);
        }
        return true;
    }

    bool Other_Blocks() {
        bool ok = true;
        scope.Progress(61);
        ok = ok && DX_Get_Open_Collector(link, blocks.OC) != 0;
        scope.Progress(62);
        ok = ok && DX_Get_NMEA(link, blocks.NMEA) != 0;
        scope.Progress(64);
        ok = ok && DX_Get_DAC(link, blocks.DAC) != 0;
        scope.Progress(65);
        ok = ok && DX_Get_DV(link, blocks.DV) != 0;
        scope.Progress(66);
        ok = ok && DX_Get_Kunde(link, blocks.Kunde) != 0;
        scope.Progress(67);
        ok = ok && DX_Get_Identitat(link, identity) != 0;
        scope.Progress(68);
        ok = ok && DX_Get_Station(link, blocks.Station) != 0;
        if (ok && Check_CFG_Checksum(Block_Bytes(blocks.Station)) != 1)
            Checksum_Box(&window, "msgText_33", QString());
        scope.Progress(69);
        return ok;
    }

    // True when every block came.
    bool Run() {
        if (DX_Check_KORVEL_MsgBox(link, &window) == 0)
            return false;
        bool ok = DX_Get_Station_Status(link, status) != 0;
        ok = ok &&
             Check_Logger_Type(&window, Logger_Text(status.Firmware, sizeof status.Firmware)) == 0;
        ok = ok && Channels();
        return Other_Blocks() && ok;
    }
};

} // namespace

void DXSTATION::DXSTATION_CMDRETRIEVE_BN_CLICKED() {
    if (Station_Busy == 1)
        return;
    Station_Busy = 1;
    Retrieve_Configuration();
    Station_Busy = 0;
}

void DXSTATION::Retrieve_Configuration() {
    if (Check_Port_Selected() == 1)
        return;
    if (New_Mode == 1) {
        Save_First_Box(this);
        return;
    }
    const QString name = Chosen_Station_Name(*this);
    if (name.isEmpty())
        return;
    auto page = std::make_unique<StationRecord>();
    Put_Text(page->Stationsname, name);
    if (!Read_Data_DXSTATION(*page)) {
        Retrieve_Failed_Box(this);
        return;
    }
    // Number 0000: whichever logger is on the line answers.
    if (page->Stationsnummer == 0)
        page->SNAP_Adresse = 0;
    Current_Station = *page;

    KVKommunikationsStruktur link{};
    if (!Open_Transfer_Link(this, link))
        return;
    auto rebuilt = std::make_unique<StationRecord>();
    bool ok = false;
    {
        Transfer_Scope scope(*this, link, 70);
        auto job = std::make_unique<Retrieve_Job>(Retrieve_Job{*this, link, scope});
        Run_With_Fault_Line(Procedure, [&] { ok = job->Run(); });
        CloseComPort(link);
        Link_Busy = 0;
        Abort_Flag = 0;
        if (ok) {
            Run_With_Fault_Line(Procedure, [&] {
                qint32 created = 0;
                Rebuild_STAT_SEN(*rebuilt, job->blocks.Station, job->blocks.Kunde, job->blocks.OC,
                                 job->blocks.NMEA, job->blocks.DAC, job->blocks.DV,
                                 job->blocks.Kanal, job->identity, job->status, created);
                if (created == 1)
                    Fill_cbKanalSensor();
            });
        }
        scope.Progress(70);
        QThread::msleep(1000);
    }
    if (!ok) {
        Retrieve_Failed_Box(this);
        return;
    }

    const QString rebuilt_name = Get_Text(rebuilt->Stationsname).trimmed();
    StationRecord scratch{};
    qint32 status = -1;
    TDF_Station(TDF_GetEqual, scratch, QByteArray(rebuilt->Stationsname, Station_Key_Size), status);
    if (status == 0 && !Overwrite(this, rebuilt_name))
        return;
    Copy_Station_Comm(*page, *rebuilt);
    *page = *rebuilt;
    if (Save_Data_DXSTATION(*page) != 0)
        return;
    Current_Station = *rebuilt;
    Reload_Station_List(rebuilt_name);
    Show_Data_DXSTATION(*rebuilt);
}
