// The numeric field as a control of a form: made from its table row in the program's look, its
// text read and set like any control's, and each route firing once for each event.
#include "binding_form.h"

#include "forms/control_text.h"
#include "forms/numeric_input/vevedarozoz.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {
bool Show(QWidget& form) {
    form.show();
    return QTest::qWaitForWindowActive(&form);
}

QLineEdit* Inner_Edit(QWidget* field) {
    return field->findChild<QLineEdit*>();
}
} // namespace

class Tst_Numeric_Field : public QObject {
    Q_OBJECT

private slots:
    void made_from_its_row_in_the_program_look() {
        Binding_Form form;
        auto* field = form.Control<VEVEDAROZOZ>(QStringLiteral("txtFactor"));
        QVERIFY(field);
        QCOMPARE(field, form.Control<VEVEDAROZOZ>(1003));
        QCOMPARE(field->FTB_GETINPUTTYPE(), Input_Type::Number);
        QCOMPARE(field->geometry(), QRect(8, 92, 80, 21));
        QVERIFY(Inner_Edit(field)->hasFrame());

        // The format cuts surplus decimals; it does not round them.
        Set_Control_Text(field, QStringLiteral("3.14159"));
        QCOMPARE(Control_Text(field), QStringLiteral("3.14"));
        QCOMPARE(Control_Text(field), Inner_Edit(field)->text());

        QVERIFY(Show(form));
        form.Control(QStringLiteral("txtCount"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Inner_Edit(field));
        QCOMPARE(Inner_Edit(field)->selectedText(), QStringLiteral("3.14"));
    }

    // The field has the sunken edge of the text field above it, within its own place, around its
    // white ground.
    void drawn_with_the_edge_of_a_text_field() {
        Binding_Form form;
        QVERIFY(Show(form));
        auto* field = form.Control<VEVEDAROZOZ>(QStringLiteral("txtFactor"));
        QWidget* text_field = form.Control(QStringLiteral("txtNote"));
        QCOMPARE(field->size(), QSize(80, 21));
        QCOMPARE(Inner_Edit(field)->geometry(), field->rect());

        const QImage look = field->grab().toImage();
        const QImage text_look = text_field->grab().toImage();
        const int middle = field->height() / 2;
        QCOMPARE(look.pixelColor(field->width() / 2, middle), QColor(Qt::white));
        QVERIFY(look.pixelColor(0, middle) != QColor(Qt::white));
        QCOMPARE(look.pixelColor(0, middle), text_look.pixelColor(0, middle));
        QCOMPARE(look.pixelColor(field->width() / 2, 0), text_look.pixelColor(40, 0));
    }

    // Every route of the text edit and of the numeric field once for each event, in order.
    void every_route_fires_once_per_event() {
        Binding_Form form;
        QVERIFY(Show(form));
        QWidget* name = form.Control(QStringLiteral("txtName"));
        QWidget* count = form.Control(QStringLiteral("txtCount"));
        name->setFocus();
        QTRY_COMPARE(form.log, QStringList{QStringLiteral("txtName setfocus")});
        form.log.clear();

        QTest::keyClick(name, Qt::Key_A);
        QTest::keyClick(name, Qt::Key_Tab); // into txtNote
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(form.log, (QStringList{
                               QStringLiteral("txtName change"),
                               QStringLiteral("txtName killfocus"),
                               QStringLiteral("txtCount setfocus"),
                               QStringLiteral("txtCount change"),
                               QStringLiteral("txtCount killfocus"),
                           }));
        QCOMPARE(Control_Text(count), QStringLiteral("5"));
        form.log.clear();

        // A change by program is a change too; focus by program is focus.
        Set_Control_Text(count, QStringLiteral("77"));
        count->setFocus();
        name->setFocus();
        QCOMPARE(form.log, (QStringList{
                               QStringLiteral("txtCount change"),
                               QStringLiteral("txtCount setfocus"),
                               QStringLiteral("txtCount killfocus"),
                               QStringLiteral("txtName setfocus"),
                           }));
        form.log.clear();

        auto* list = form.Control<QComboBox>(QStringLiteral("cbKind"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(form.Control(QStringLiteral("chkActive")), Qt::LeftButton);
        QTest::mouseClick(form.Control(QStringLiteral("optChoice"), 2), Qt::LeftButton);
        QCOMPARE(form.log, (QStringList{
                               QStringLiteral("txtName killfocus"),
                               QStringLiteral("cbKind selchange"),
                               QStringLiteral("chkActive clicked"),
                               QStringLiteral("optChoice clicked 2"),
                           }));
    }

    // The typing rule is asked once for each key that types text, with that text; dialog keys
    // pass it by. A paste goes in only where the rule takes it whole.
    void the_key_route_rules_typing_and_pastes() {
        Binding_Form form;
        QVERIFY(Show(form));
        auto* port = form.Control<QLineEdit>(QStringLiteral("txtPort"));
        port->setFocus();
        form.asked.clear();

        QTest::keyClicks(port, QStringLiteral("913"));
        QTest::keyClick(port, Qt::Key_Return);
        QTest::keyClick(port, Qt::Key_Escape);

        QCOMPARE(port->text(), QStringLiteral("13"));
        QCOMPARE(form.asked,
                 (QStringList{QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("3")}));
        QVERIFY(form.isVisible());

        port->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("1991"));
        QTest::keyClick(port, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(port->text(), QStringLiteral("13"));
        QVERIFY(port->hasSelectedText());
        QGuiApplication::clipboard()->setText(QStringLiteral("1881"));
        QTest::keyClick(port, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(port->text(), QStringLiteral("1881"));
    }
};

QTEST_MAIN(Tst_Numeric_Field)
#include "tst_numeric_field.moc"
