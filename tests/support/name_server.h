#pragma once

// A name server for the host lookup while it lives. It counts the questions, which come from the
// lookup's own thread.

#include "platform/host_lookup.h"

#include <QHostInfo>
#include <QMetaType>
#include <QSemaphore>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class Name_Server {
public:
    enum class Kind {
        System,  // answers as the system does
        Answers, // gives the addresses at once
        Unknown, // knows no name
        Silent, // gives the addresses only when it goes, so that a caller that waited would connect
    };

    explicit Name_Server(Kind kind,
                         QList<QHostAddress> addresses = {QHostAddress(QHostAddress::LocalHost)})
        : service(Host_Lookup_Service(), [kind, addresses, state = state](const QString& host) {
              ++state->asked;
              switch (kind) {
              case Kind::System:
                  return QHostInfo::fromName(host).addresses();
              case Kind::Answers:
                  return addresses;
              case Kind::Unknown:
                  return QList<QHostAddress>();
              case Kind::Silent:
                  state->gone.acquire();
                  return addresses;
              }
              return QList<QHostAddress>();
          }) {}
    ~Name_Server() { state->gone.release(); }
    Name_Server(const Name_Server&) = delete;
    Name_Server& operator=(const Name_Server&) = delete;

    int asked() const { return state->asked; }

private:
    struct State {
        std::atomic<int> asked = 0;
        QSemaphore gone;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    Scoped_Service<Host_Lookup_Fn> service;
};

// Takes a step once the name server has been asked, from the dispatch of the job that waits for
// its answer: a Stop or Close while the lookup runs.
class On_Question {
public:
    On_Question(const Name_Server& names, std::function<void()> step) {
        timer.callOnTimeout([this, &names, step = std::move(step)] {
            if (names.asked() == 0)
                return;
            timer.stop();
            taken = true;
            step();
        });
        timer.start(5);
    }

    bool taken = false;

private:
    QTimer timer;
};

Q_DECLARE_METATYPE(Name_Server::Kind)
