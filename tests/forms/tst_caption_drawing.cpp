// How captions are drawn where the plain widgets would cut them: a button tall enough for two
// lines wraps its caption inside its frame, and a tab strip too narrow for its tabs keeps its
// scroll buttons in the row of tabs, where the pages do not cover their arrows.
#include "forms/control_factory.h"
#include "forms/font_text.h"
#include "forms/form_def.h"
#include "forms/program_look.h"
#include "forms/tab_strip.h"

#include <QImage>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
// Dark enough for text, lighter than any frame or face the style draws.
bool Ink(QRgb pixel) {
    return qGray(pixel) < 100;
}

struct Ink_Extent {
    int left = -1;
    int right = -1;
    int bands = 0; // runs of rows with ink, separated by rows without
};

Ink_Extent Measure_Ink(const QImage& image) {
    Ink_Extent ink;
    bool in_band = false;
    for (int y = 0; y < image.height(); ++y) {
        bool row_has_ink = false;
        for (int x = 0; x < image.width(); ++x) {
            if (!Ink(image.pixel(x, y)))
                continue;
            row_has_ink = true;
            ink.left = ink.left < 0 ? x : qMin(ink.left, x);
            ink.right = qMax(ink.right, x);
        }
        if (row_has_ink && !in_band)
            ++ink.bands;
        in_band = row_has_ink;
    }
    return ink;
}
} // namespace

class Tst_Caption_Drawing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Install_Program_Look(QStringLiteral("DEUTSCH")); }

    void a_button_shows_its_whole_caption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("lines");
        QTest::newRow("two lines' room, long caption")
            << QStringLiteral("Alle Schaltausgang Einstellungen löschen") << QSize(136, 51) << 2;
        QTest::newRow("two lines' room, short caption")
            << QStringLiteral("OK") << QSize(136, 51) << 1;
        QTest::newRow("one line's room") << QStringLiteral("Speichern") << QSize(80, 24) << 1;
    }

    void a_button_shows_its_whole_caption() {
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(int, lines);
        QWidget form;
        const QByteArray text = caption.toUtf8();
        const Control_Def row{1000,
                              "cmdErasePage",
                              Kind::Button,
                              text.constData(),
                              {0, 0, size.width(), size.height()}};
        QWidget* button = Make_Control(row, &form);
        button->setFont(Font_From_Text(QString::fromLatin1(Default_Font)));

        const Ink_Extent ink = Measure_Ink(button->grab().toImage());
        QCOMPARE(ink.bands, lines);
        // Clear of the frame on both sides: nothing of the caption runs under or past it.
        constexpr int Frame = 3;
        QVERIFY2(ink.left > Frame && ink.right < size.width() - 1 - Frame,
                 qPrintable(QStringLiteral("ink from %1 to %2").arg(ink.left).arg(ink.right)));
    }

    void scroll_buttons_stand_in_the_row_of_tabs() {
        QWidget form;
        auto* tabs = new Tab_Strip(&form);
        for (int tab = 1; tab <= 8; ++tab)
            tabs->addTab(QStringLiteral("Seite %1").arg(tab));
        tabs->setGeometry(0, 0, 300, 200);
        form.show();

        const auto check = [tabs] {
            const int row = tabs->tabRect(0).height();
            const QList<QToolButton*> buttons = tabs->findChildren<QToolButton*>();
            QCOMPARE(buttons.size(), 2);
            for (const QToolButton* button : buttons) {
                QVERIFY(button->isVisible());
                QCOMPARE(button->geometry().top(), 0);
                QCOMPARE(button->height(), row);
            }
        };
        check();
        tabs->setCurrentIndex(7);
        check();
        tabs->resize(250, 200);
        check();
    }
};

QTEST_MAIN(Tst_Caption_Drawing)
#include "tst_caption_drawing.moc"
