#pragma once

// The base of every window: a modal dialog built from a table (see README.md).

#include "forms/control_host.h"

#include <QDialog>

#include <memory>

class Form : public QDialog, public Control_Host {
    Q_OBJECT

public:
    Form(QWidget* owner, const Form_Def& def);
    ~Form() override;

protected:
    // F1 opens the help at this context; a host of pages may answer with its current page's.
    virtual int Help_Context() const;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend int Show_Form(std::unique_ptr<Form> form);
    friend void Close_Form(QWidget* form, int value);

    int exit_value_ = 0;
};

// Runs the form modally until Close_Form ends it (or the program ends) and returns the value it
// was closed with; the form is deleted only then.
int Show_Form(std::unique_ptr<Form> form);

// Stops the form's timers and ends its loop with the value. Safe from a timer, from a job that
// pumps messages and from inside a nested loop; nothing happens for a form already closed.
void Close_Form(QWidget* form, int value);

// False once the widget's form is closed: jobs test it after every Pump_Messages().
bool Form_Exists(const QWidget* widget);

// Closes every open form, innermost first, and ends every running loop.
void End_Program(int exit_code = 0);
