// The import lets window messages run after each record's log line. The check box "without
// questions" is read when the import starts: a tick given at any of those points must be refused
// (the box stays as it was) or it must rule the records that follow; a tick that shows and is
// not heeded tells the user the wrong thing.
#include "datafiles/dximport.h"

#include "records/tst_tdf_fixture.h"
#include "shell/language_fixture.h"
#include "shell/menu_commands.h"
#include "support/dispatch_points.h"
#include "support/records_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

class Tst_DXIMPORT_Dispatch : public QObject {
    Q_OBJECT

private slots:
    void tick_while_importing() {
        const QByteArray file = Record_Bytes(Make_Sensor(QStringLiteral("NEW"), 1)) +
                                Record_Bytes(Make_Sensor(QStringLiteral("EXISTING"), 4));
        const Work_Folder folder;
        const QString path = folder.file(QStringLiteral("IMPORT.SEN"));
        QVERIFY(Write_File(path, file));
        Exchange_Mode = 0;
        const Language_Fixture language(QStringLiteral("DEUTSCH"), QString());

        for (int point = 1; point <= 2; ++point) {
            Data_Store store(false);
            QVERIFY(store.open());
            QCOMPARE(Insert_Sensor(Make_Sensor(QStringLiteral("EXISTING"), 1)), 0);
            File_Dialog_Hook dialog;
            dialog.answers.enqueue(path);
            DXIMPORT form(nullptr);
            form.show();
            auto* unchecked = form.Control<QCheckBox>("chkSicherheit");
            QStringList boxes;
            const Scoped_Service<Msg_Box_Fn> answer(Msg_Box_Service(),
                                                    [&boxes](const Msg_Box_Request& request) {
                                                        boxes << request.text;
                                                        return Msg_Result::No;
                                                    });
            bool reached = false;
            {
                const Dispatch_Points at(point,
                                         [&] { QTest::mouseClick(unchecked, Qt::LeftButton); });
                QTest::mouseClick(form.Control<QPushButton>("cmdImport"), Qt::LeftButton);
                reached = at.given;
            }
            QVERIFY(reached);
            const QByteArray existing = Record_Bytes(Stored_Sensor(QStringLiteral("EXISTING")));
            if (unchecked->isChecked()) {
                // Taken: EXISTING, after the tick, goes in without a question.
                QVERIFY2(boxes.isEmpty(),
                         qPrintable(QStringLiteral("point %1: ticked, yet asked").arg(point)));
                QCOMPARE(existing, Record_Bytes(Make_Sensor(QStringLiteral("EXISTING"), 4)));
            } else {
                QCOMPARE(boxes.size(), 1);
                QCOMPARE(existing, Record_Bytes(Make_Sensor(QStringLiteral("EXISTING"), 1)));
            }
            QCOMPARE(Record_Bytes(Stored_Sensor(QStringLiteral("NEW"))),
                     Record_Bytes(Make_Sensor(QStringLiteral("NEW"), 1)));
        }
    }
};

QTEST_MAIN(Tst_DXIMPORT_Dispatch)
#include "tst_dximport_dispatch.moc"
