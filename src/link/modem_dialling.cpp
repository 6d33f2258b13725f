/*
 * Dials a modem on an already open serial port and shows each step in the status window.
 * ModemAnwahl hangs up, then Anruf repeats initialising, dialling, waiting for the answer and a
 * redial pause until a connection stands or the attempts are used up. The steps share one working
 * copy of the record, so the caller's own is not changed. A stop has no result of its own in these
 * steps: they return early, and Anruf asks Stop_Requested again before it goes on.
 */
#include "link/modem_dialling.h"

#include "link/link_codes.h"
#include "link/link_record.h"
#include "link/link_transport.h"
#include "link/link_waits.h"
#include "link/modem_answers.h"
#include "link/modem_window.h"
#include "platform/blanks.h"
#include "platform/comport/comport.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/str.h"
#include "platform/timeouts.h"

namespace {

constexpr char CR = '\r';
constexpr int Dialling_Write_TimeOut = 5;
constexpr int Read_Size = 4096;
constexpr int Poll_MSec = 10;
constexpr int Hang_Up_MSec = 500;
constexpr int Answer_Seconds = 3;
constexpr int Gsm_Settle_Seconds = 3;
constexpr double Gsm_Registration_Days = 300.0 / 86400.0;

enum class Line_Ends { CR_Only, CR_And_LF };

void Show(const QByteArray& text, Line_Ends ends = Line_Ends::CR_Only) {
    QString shown = From_Cp1252(text);
    shown.replace(QLatin1Char(CR), QLatin1String("<CR>"));
    if (ends == Line_Ends::CR_And_LF)
        shown.replace(QLatin1Char('\n'), QLatin1String("<LF>"));
    Set_Modem_Status(shown);
}

void Show_Answer(const QByteArray& answer) {
    Show(answer, Line_Ends::CR_And_LF);
}

bool Only_Blanks(const QByteArray& text) {
    return Trim_Blanks(text).isEmpty();
}

// Makes one read at most and does not wait for bytes; what is left over comes with the next pass
// of the caller's loop.
void Read_Waiting(qint32 handle, QByteArray& into) {
    const int waiting = ComStatus(handle);
    if (waiting <= 0)
        return;
    char buffer[Read_Size];
    const int got = ComRead(handle, buffer, qMin(waiting, Read_Size));
    if (got > 0)
        into.append(buffer, got);
}

// Shows the command and sends it; its answer (CR, 3 s), shown when it holds more than blanks.
QByteArray Ask_Gsm(KVKommunikationsStruktur& link, const QByteArray& command) {
    const QByteArray text = command + CR;
    Show(text);
    // Stays empty when the command could not be sent, which Gsm_Registered takes as not
    // registered.
    QByteArray answer;
    if (V24ModemSenden(link, text) == Link_OK) {
        V24ModemEmpfang(link, answer, QByteArray(1, CR), Answer_Seconds);
        if (!Only_Blanks(answer))
            Show_Answer(answer);
    }
    return answer;
}

// The signal quality is asked for display only; the +CREG answer alone decides. The limit of 300 s
// is tested after a full round, so the last round can run past it. Running out of time is not
// reported, and the caller dials all the same.
void Wait_For_Registration(KVKommunikationsStruktur& link) {
    const double limit = Date_Now() + Gsm_Registration_Days;
    for (;;) {
        if (Stop_Requested())
            break;
        Ask_Gsm(link, QByteArrayLiteral("AT+CSQ"));
        if (Stop_Requested())
            break;
        if (Gsm_Registered(Ask_Gsm(link, QByteArrayLiteral("AT+CREG?"))))
            break;
        if (Date_Now() > limit)
            break;
    }
    Wait_Sec(Gsm_Settle_Seconds);
}

// Counts a number down by one each time the second of the wall clock changes.
class Second_Counter {
public:
    explicit Second_Counter(qint64 start) : number(start) {}
    // True when the second changed since the last call.
    bool tick() {
        const qint32 second = Date_Second(Date_Now());
        if (second == last)
            return false;
        last = second;
        --number;
        return true;
    }
    QString text(const char* prefix) const {
        return QLatin1String(prefix) + Str(number) + QLatin1String(" sec");
    }

private:
    qint64 number;
    // Matches no second of the clock, so the very first tick counts down: a start of 30 shows 29
    // first.
    qint32 last = -1;
};

TimeOutRec Started(qint32 seconds) {
    TimeOutRec wait;
    wait.Seconds = seconds;
    TimeOut_Start(wait);
    return wait;
}

} // namespace

// With a carrier present the call ends here, before Abort_Flag is cleared or the window shown.
// Otherwise result changes only once Anruf has sent a dial text, so the 0 passed in stands for
// every earlier end.
void ModemAnwahl(KVKommunikationsStruktur& link, qint32& result) {
    if (ComCarrier(link.Handle) != 0) {
        result = 1;
        return;
    }
    KVKommunikationsStruktur copy = link;
    // Bounds the writes during dialling to 5 s; as this is the copy, the packet layer keeps its
    // own TimeOut.
    copy.TimeOut = Dialling_Write_TimeOut;
    Abort_Flag = 0;
    Modem_HangUp(copy);
    Show_Modem_Window();
    Anruf(copy, result);
    Close_Modem_Window();
}

// Redials of 2 gives three attempts: the counter reaches 1 and 2 and goes on, then 3 is above 2
// and ends the loop. A stop found in the loop clears DTR, so the modem is not left on the line.
void Anruf(KVKommunikationsStruktur& link, qint32& result) {
    for (qint32 attempt = 0;;) {
        ComSleepMS(link.Handle, Poll_MSec);
        if (Stop_Requested()) {
            ComClearDTR(link.Handle);
            return;
        }
        qint32 error = 0;
        ModemInitialisierung(link, error);
        if (Stop_Requested()) {
            ComClearDTR(link.Handle);
            return;
        }
        Modem_Dial(link, error);
        if (error == 0) {
            result = GetConnect(link);
            if (result == 1) {
                Wait_Sec(1);
                return;
            }
            // Follows a dialling that did not connect; when the dial text could not even be
            // written, the next attempt starts without this pause.
            Redial_Countdown(link);
        }
        ++attempt;
        if (attempt > link.Redials)
            return;
    }
}

// Only a failed write counts as an error. Blank texts are skipped, so gaps between the five fields
// do no harm, and a GSM modem gets 3 s after DTR is raised before its first command.
void ModemInitialisierung(KVKommunikationsStruktur& link, qint32& error) {
    error = 0;
    ComSetDTR(link.Handle);
    if (link.GSM != 0)
        Wait_Sec(Gsm_Settle_Seconds);
    for (const auto& init : link.InitString) {
        if (Stop_Requested())
            return;
        const QByteArray trimmed = Trim_Blanks(init);
        if (trimmed.isEmpty())
            continue;
        const QByteArray text = trimmed + CR;
        Show(text);
        if (V24ModemSenden(link, text) != Link_OK) {
            error = 1;
            break;
        }
        QByteArray answer;
        // The result is not looked at: a modem that stays silent for 3 s shows an empty status and
        // the next text is sent.
        V24ModemEmpfang(link, answer, QByteArray(1, CR), Answer_Seconds);
        Show_Answer(answer);
        Wait_Sec(link.InitPause);
    }
    if (Stop_Requested() || link.GSM == 0)
        return;
    Wait_For_Registration(link);
}

void Modem_Dial(KVKommunikationsStruktur& link, qint32& error) {
    // Both fields are blank-padded, so they are trimmed before joining: "ATDT" and "12345" go out
    // as "ATDT12345" and a CR.
    const QByteArray text = Trim_Blanks(link.DialCommand) + Trim_Blanks(link.Phone) + CR;
    Show(text);
    error = V24ModemSenden(link, text) == Link_OK ? 0 : 1;
}

// The answer grows over the passes, so a word split between two reads, as "CONN" and "ECT", is
// still found. The port is read before the time is tested, so a word that came in the last moment
// counts. The counter only feeds the display; wait ends the loop.
qint32 GetConnect(KVKommunikationsStruktur& link) {
    Second_Counter counter(link.ConnectTimeOut);
    QByteArray answer;
    TimeOutRec wait = Started(link.ConnectTimeOut);
    for (;;) {
        if (counter.tick())
            Set_Modem_Status(counter.text("Timeout in"));
        Read_Waiting(link.Handle, answer);
        const qint32 word = Modem_Answer_Word(answer);
        if (word >= 0) {
            Show_Answer(answer.toUpper());
            return word == 0 ? 1 : 0; // only CONNECT connects
        }
        if (TimeOut_Expired(wait))
            return 0;
        if (Stop_Requested())
            return 0;
        ComSleepMS(link.Handle, Poll_MSec);
    }
}

void Redial_Countdown(KVKommunikationsStruktur& link) {
    // The first tick takes one off at once, so the extra 1 makes a pause of 30 show 30 first.
    Second_Counter counter(qint64(link.RedialPause) + 1);
    TimeOutRec wait = Started(link.RedialPause);
    for (;;) {
        ComSleepMS(link.Handle, Poll_MSec);
        if (counter.tick())
            Set_Modem_Status(counter.text("Redialing in"));
        if (Stop_Requested()) {
            Modem_HangUp(link);
            return;
        }
        if (TimeOut_Expired(wait))
            return;
    }
}

// Dropping DTR makes a modem hang up when it is set to follow that line, and raising it again
// readies it for commands. The sleep between dispatches no messages, so a stop cannot cut the
// pulse short.
void Modem_HangUp(KVKommunikationsStruktur& link) {
    ComClearDTR(link.Handle);
    Link_Sleep_MSec(Hang_Up_MSec);
    ComSetDTR(link.Handle);
}

qint32 V24ModemSenden(KVKommunikationsStruktur& link, const QByteArray& text) {
    if (text.isEmpty())
        return Link_OK;
    return Serial_Write(link.Handle, text, link.TimeOut, Poll_MSec);
}

// With an empty end_mark the reading runs until the time is up, so 1022 is then the usual end and
// not a failure. The port is read before the time is tested, so a mark that has just arrived still
// gives 0.
qint32 V24ModemEmpfang(KVKommunikationsStruktur& link, QByteArray& answer,
                       const QByteArray& end_mark, qint32 seconds) {
    answer.clear();
    TimeOutRec wait = Started(seconds == 0 ? link.TimeOut : seconds);
    for (;;) {
        Read_Waiting(link.Handle, answer);
        if (!end_mark.isEmpty() && answer.contains(end_mark))
            return Link_OK;
        if (TimeOut_Expired(wait))
            return Link_No_End_Mark;
        if (Stop_Requested())
            return Link_Aborted;
        ComSleepMS(link.Handle, Poll_MSec);
    }
}
