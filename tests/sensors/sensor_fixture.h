#pragma once

// The sensor window on a real local sensor file: a data store of its own, the German texts, and
// helpers that drive the window's controls; the definitions themselves are the records fixture's.

#include "forms/control_text.h"
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "records/sensor_record.h"
#include "records/tdf_access.h"
#include "records/tst_tdf_fixture.h"
#include "sensors/dxsensor.h"
#include "shell/language_fixture.h"
#include "support/records_fixture.h"
#include "support/test_files.h"
#include "support/typing.h"
#include "tables/init_global_array.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>

// A local data store with the German texts and the lookup tables, for one test; the modes come
// back after it.
class Sensor_Store {
public:
    Sensor_Store() {
        Init_Global_Array();
        Master_Mode = 0;
    }
    ~Sensor_Store() {
        Master_Mode = 0;
        New_Mode = 0;
        Filling_Controls = 0;
    }
    Sensor_Store(const Sensor_Store&) = delete;
    Sensor_Store& operator=(const Sensor_Store&) = delete;

    bool open() { return store.open(); }

    // The sensor file refuses every insert and update from now on, as a full or read-only
    // store would: a second connection adds triggers that abort them.
    void Refuse_Writes() {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuse"));
            db.setDatabaseName(Data_Directory + QStringLiteral("DX-SENSOR.TDF"));
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery query(db);
            for (const char* when : {"INSERT", "UPDATE"})
                QVERIFY2(
                    query.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON dx_sensor "
                                              "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                   .arg(QLatin1String(when))),
                    qPrintable(query.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
    }

private:
    Language_Fixture language{QStringLiteral("DEUTSCH"), QString()};
    Data_Store store{false};
};

// The window, shown, and its controls by name.
struct Sensor_Window {
    std::unique_ptr<DXSENSOR> owned;
    DXSENSOR* form;

    Sensor_Window() : owned(std::make_unique<DXSENSOR>(nullptr)), form(owned.get()) {
        form->show();
    }
    // One that a modal loop runs.
    explicit Sensor_Window(DXSENSOR* shown) : form(shown) {}

    QWidget* control(const char* name, int index = 0) const {
        return form->Control(QString::fromLatin1(name), index);
    }
    QComboBox* list(const char* name) const {
        return form->Control<QComboBox>(QString::fromLatin1(name));
    }
    QString text(const char* name, int index = 0) const {
        return Control_Text(control(name, index));
    }
    void click(const char* button) const {
        QTest::mouseClick(form->Control<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // What the user types, replacing what the control held.
    void type(const char* name, const QString& text, int index = 0) const {
        QWidget* target = control(name, index);
        target->setFocus();
        auto* edit = qobject_cast<QLineEdit*>(target);
        if (!edit)
            edit = target->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        Type_Text(edit, text);
    }
    // A pick in the open drop-down, as the user makes it.
    void pick(const char* name, int row) const {
        QComboBox* combo = list(name);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        view->scrollTo(view->model()->index(row, 0));
        const QPoint where = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
        QTRY_VERIFY(!view->window()->isVisible());
    }
    void pick(const char* name, const QString& item) const {
        const int row = list(name)->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(row >= 0, qPrintable(item));
        pick(name, row);
    }
    bool enabled(const char* name, int index = 0) const {
        return control(name, index)->isEnabled();
    }
    // The window's definition as a save or copy of the shown sensor reads it.
    SensorRecord read(SensorRecord start) const {
        form->Read_Data_DXSENSOR(start);
        return start;
    }
};
