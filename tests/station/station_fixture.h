#pragma once

// The station window on real data files in a home folder of its own, in German unless a test
// chooses another language.

#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tst_tdf_fixture.h"
#include "shell/language_fixture.h"
#include "shell/settings_files.h"
#include "station/dxstation.h"
#include "station/pages/tmallgemein.h"
#include "station/station_globals.h"
#include "support/env_var.h"
#include "tables/init_global_array.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

inline StationRecord Stored_Station(const QString& name, qint32 number) {
    StationRecord station{};
    Init_Station(station);
    Put_Text(station.Stationsname, name);
    station.Stationsnummer = number;
    return station;
}

inline qint32 Store(StationRecord station) {
    return Save(station);
}

// The stored record of that name; status 0 when there is one.
inline StationRecord Stored(const QString& name, qint32& status) {
    StationRecord station{};
    TDF_Station(TDF_GetEqual, station, Key(name), status);
    return station;
}

// COM1 to COM6's handshakes, of a record or of the logger's station block.
template <class Record> QList<qint32> Handshakes(const Record& record) {
    return {std::begin(record.COM_Handshake), std::end(record.COM_Handshake)};
}

// The lookup tables as the program's start fills them, in German.
inline void Fill_German_Tables() {
    const Language_Fixture german(QStringLiteral("DEUTSCH"), QString());
    Init_Global_Array();
}

class Station_Home {
public:
    // server: the data files on the record server that KORVEL_SERVER names.
    explicit Station_Home(bool server = false) {
        Init_Global_Array();
        store = std::make_unique<Data_Store>(server);
        if (!store->open())
            qFatal("data files not opened");
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        Master_Mode = 0;
        InHouse_Mode = 0;
        Station_Busy = 0;
        Link_Busy = 0;
        Abort_Flag = 0;
        Filling_Controls = 0;
        New_Mode = 0;
        Station_Page = 0;
        Init_Global_Array(); // as the program's start fills them, in German
    }
    ~Station_Home() {
        language.reset();
        store.reset();
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        Master_Mode = 0;
        InHouse_Mode = 0;
    }
    Station_Home(const Station_Home&) = delete;
    Station_Home& operator=(const Station_Home&) = delete;

    void Workplace(const QString& name) { Put_Text(ArbeitsplatzRecord.Station_Name, name); }
    void Language(const QString& name, const QString& file_text) {
        language.reset();
        language = std::make_unique<Language_Fixture>(name, file_text);
    }

    QTemporaryDir home;
    Env_Var home_env{"KORVEL_HOME", home.path()};
    std::unique_ptr<Data_Store> store;
    std::unique_ptr<Language_Fixture> language =
        std::make_unique<Language_Fixture>(QStringLiteral("DEUTSCH"), QString());
};

// The window made and shown as the menu would show it, without its modal loop.
struct Station_Form {
    std::unique_ptr<DXSTATION> form = std::make_unique<DXSTATION>(nullptr);
    // Active as the user has it: focus and its events reach the pages only in an active window.
    Station_Form() {
        form->show();
        // A display without a window manager activates only the window that asks.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            QTest::qFail("the station window did not become active", __FILE__, __LINE__);
    }

    template <class T = QWidget> T* Control(const QString& name, int index = 0) const {
        return form->Control<T>(name, index);
    }
    QComboBox* Stations() const { return Control<QComboBox>(QStringLiteral("cbStation")); }
};
