/*
 * Fetches a configuration from a logger, rebuilds a station record from it and stores it.
 * Retrieve_Configuration first needs a selected port, a station that is not new and a chosen name,
 * then reads the pages into page. While the link is up the blocks are collected in a job; rebuilt
 * is made from them after the link is closed. Only then is an existing name checked, the record
 * saved and the window refreshed. Until the user has agreed, page keeps what the window held.
 */
#include "forms/form.h"
#include "link/block_commands.h"
#include "link/station_checks.h"
#include "link/value_requests.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/flag_guard.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/str.h"
#include "records/cfg_conventions.h"
#include "records/cfg_rebuild.h"
#include "records/modem_record.h"
#include "records/station_status_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "records/usb_stick_file.h"
#include "station/config_retrieve.h"
#include "station/dxstation.h"
#include "station/station_channels.h"
#include "station/station_messages.h"
#include "station/station_transfer.h"

#include <memory>

namespace {

// Names the procedure for both guarded steps, the transfer and the rebuild.
const QString Retrieve_Procedure = QStringLiteral("DXSTATION_CMDRETRIEVE_BN_CLICKED");

QString Text(const char* key) {
    return Get_Lng_Text(Station_Section, QString::fromLatin1(key));
}

// A failure: German with its own icon; another language's text gets a line break and the stop icon.
void Failure_Box(QWidget* owner, const char* key, const QString& german, Msg_Icon german_icon) {
    if (Is_German())
        Msg_Box(german, Msg_Caption, Msg_Buttons::Ok, german_icon, owner, Msg_Kind::Failure);
    else
        Msg_Box(Text(key) + Crlf, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, owner,
                Msg_Kind::Failure);
}

void Save_First_Box(QWidget* owner) {
    Failure_Box(owner, "msgText_4", QStringLiteral("Bitte zuerst speichern!\r\n"),
                Msg_Icon::Warning);
}

void Retrieve_Failed_Box(QWidget* owner) {
    Failure_Box(owner, "msgText_5",
                QStringLiteral("Die Konfiguration konnte nicht abgerufen weden.!\r\n"),
                Msg_Icon::Information);
}

// The channel's number only for a channel block; the station block's text has none.
void Checksum_Box(QWidget* owner, const char* key, const QString& number) {
    const QString text = Is_German() ? QStringLiteral("Falsche Checksummebei Kanal: ") : Text(key);
    Msg_Box(text + number + Crlf, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, owner,
            Msg_Kind::Failure);
}

bool Overwrite(QWidget* owner, const QString& name) {
    const QString question =
        Is_German() ? QStringLiteral("Es existiert bereits eine Station mit dem Namen:")
                    : Text("msgText_8");
    const QString ask = Is_German() ? QStringLiteral("Soll diese Station überschrieben werden?")
                                    : Text("msgText_9");
    Msg_Box_Request request;
    request.text = question + Crlf + Crlf + name + Crlf + Crlf + ask + Crlf;
    request.caption = Msg_Caption;
    request.buttons = Msg_Buttons::Yes_No;
    request.icon = Msg_Icon::Question;
    // Yes is preselected, so confirming without a choice overwrites the stored station.
    request.default_button = Msg_Result::Yes;
    request.owner = owner;
    return Msg_Box(request) == Msg_Result::Yes;
}

} // namespace

void DXSTATION::DXSTATION_CMDRETRIEVE_BN_CLICKED() {
    Run_Alone(Action_Inputs(*this), [this] { Retrieve_Configuration(); });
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
    // make_unique value-initialises the record, so fields that no page fills start at zero.
    auto page = std::make_unique<StationRecord>();
    Put_Text(page->Stationsname, name);
    if (!Read_Data_DXSTATION(*page)) {
        Retrieve_Failed_Box(this);
        return;
    }
    // Number 0000: whichever logger is on the line answers.
    if (page->Stationsnummer == 0)
        page->SNAP_Adresse = 0;
    // The link below is set up from Current_Station, so the pages have to be in it by now. It
    // keeps them when the retrieve fails or the overwrite is declined.
    Current_Station = *page;

    KVKommunikationsStruktur link{};
    InitKVKommunikationsStruktur(link, Current_Station, Current_Modem);
    // Outside the inner block because it is filled there but compared, saved and shown after the
    // link is gone.
    auto rebuilt = std::make_unique<StationRecord>();
    // Stays false when the transfer breaks off before its result is assigned, which leads to the
    // failure box.
    bool ok = false;
    {
        // The guard is declared before the scope that uses it and so outlives it. If Open fails,
        // the method ends without adding a box of its own.
        Link_Guard guard(this);
        if (!guard.Open(link, this))
            return;
        Transfer_Scope scope(*this, guard, 70);
        // Shared by the two guarded steps: the transfer fills it and the rebuild reads it.
        auto job = std::make_unique<Retrieved_Config>();
        Retrieve_Hooks hooks;
        hooks.owner = this;
        // Holds the scope by reference. hooks is declared after scope and destroyed before it, so
        // the reference stays valid.
        hooks.progress = [&scope](int value) { scope.Progress(value); };
        hooks.bad_channel_sum = [this](int channel) {
            Checksum_Box(this, "msgText_32", Str(channel));
        };
        hooks.bad_station_sum = [this] { Checksum_Box(this, "msgText_33", QString()); };
        Run_With_Fault_Line(Retrieve_Procedure,
                            [&] { ok = Retrieve_Config_Blocks(link, *job, hooks); });
        // The rebuild works only on the blocks in job, so the line is released first, whether or
        // not the transfer succeeded.
        scope.Close_Link();
        if (ok) {
            Run_With_Fault_Line(Retrieve_Procedure, [&] {
                // Set by the rebuild; with 1 the sensor lists are filled anew before anything can
                // be shown from them.
                qint32 created = 0;
                Rebuild_STAT_SEN(*rebuilt, job->blocks.Station, job->blocks.Kunde, job->blocks.OC,
                                 job->blocks.NMEA, job->blocks.DAC, job->blocks.DV,
                                 job->blocks.Kanal, job->identity, job->status, created);
                if (created == 1) {
                    Fill_cbKanalSensor();
                    // The refill leaves every row on "---": a declined overwrite keeps these pages.
                    const Fill_Guard filling;
                    // From page, not rebuilt, as the user has not yet been asked about
                    // overwriting.
                    Show_Channel_Rows(*page);
                }
            });
        }
        scope.Progress(70);
        scope.Pause(1000);
    }
    if (!ok) {
        // Closed under the retrieve: nobody is left to tell.
        if (Form_Exists(this))
            Retrieve_Failed_Box(this);
        return;
    }

    // The name from the logger, which may differ from the one chosen in the window. Trimmed for
    // the question and the list; the lookup uses the raw field.
    const QString rebuilt_name = Get_Text(rebuilt->Stationsname).trimmed();
    StationRecord scratch{};
    // Starts at -1 so that only a lookup that really reports 0 counts as a hit.
    qint32 status = -1;
    // The key is the name field at its full length, Station_Key_Size bytes, not a text cut at its
    // end. scratch just receives the record found; only the status matters.
    TDF_Station(TDF_GetEqual, scratch, QByteArray(rebuilt->Stationsname, Station_Key_Size), status);
    // Declining ends here: nothing is saved and the pages stay as they were.
    if (status == 0 && !Overwrite(this, rebuilt_name))
        return;
    // Has to run before page is overwritten on the next line; after that both records are equal
    // and the page's own values are gone.
    Copy_Station_Comm(*page, *rebuilt);
    *page = *rebuilt;
    // Any result but 0 means it was not stored, so list and pages are left alone.
    if (Save_Data_DXSTATION(*page) != 0)
        return;
    // The list is reloaded under the rebuilt name before the pages show that record.
    Reload_Station_List(rebuilt_name);
    Show_Data_DXSTATION(*rebuilt);
}
