#pragma once

#include <QByteArray>
#include <QString>

// Sets an environment variable for the scope and restores the old value.
class Env_Var {
public:
    Env_Var(const char* name, const QString& value)
        : name(name), had(qEnvironmentVariableIsSet(name)), old(qgetenv(name)) {
        qputenv(name, value.toLocal8Bit());
    }
    ~Env_Var() {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }
    Env_Var(const Env_Var&) = delete;
    Env_Var& operator=(const Env_Var&) = delete;

private:
    const char* name;
    bool had;
    QByteArray old;
};
