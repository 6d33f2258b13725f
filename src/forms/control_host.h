#pragma once

// The part that Form and Page share: the window's table, its controls and their routing.

#include "forms/form_core.h"
#include "forms/form_def.h"
#include "forms/route.h"

#include <QString>
#include <QWidget>

#include <span>
#include <type_traits>

class Control_Host {
public:
    template <class T = QWidget> T* Control(int id) const {
        return qobject_cast<T*>(core_.Control(id));
    }
    // name, or frame + "." + name where the table puts the control in a frame.
    template <class T = QWidget> T* Control(const QString& name, int index = 0) const {
        return qobject_cast<T*>(core_.Control(name, index));
    }

    // The identifier and row index the control was made with; -1 and 0 for other widgets.
    int Control_Id(const QWidget* control) const { return core_.Control_Id(control); }
    int Control_Index(const QWidget* control) const { return core_.Control_Index(control); }

    void Set_Timer(int id, int milliseconds) { core_.Set_Timer(id, milliseconds); }
    void Kill_Timer(int id) { core_.Kill_Timer(id); }
    void Stop_Timers() { core_.Stop_Timers(); }

    const Form_Def& Def() const { return def_; }
    // The form's language section: its own name unless the table names another.
    QString Section() const { return QString::fromLatin1(def_.section ? def_.section : def_.form); }

protected:
    Control_Host(QWidget* host, const Form_Def& def) : core_(host), def_(def) {}
    ~Control_Host() = default;
    Control_Host(const Control_Host&) = delete;
    Control_Host& operator=(const Control_Host&) = delete;

    // Creates the controls, sets the captions of the language file and binds the routes; the
    // form's own creation steps follow in its constructor.
    template <class F>
    void Build(F* form, std::span<const Control_Def> controls,
               std::type_identity_t<std::span<const Route<F>>> routes = {}) {
        core_.Create(controls);
        core_.Load_Captions(Section());
        Bind_Routes(core_, form, routes);
    }

    Form_Core core_;

private:
    Form_Def def_;
};
