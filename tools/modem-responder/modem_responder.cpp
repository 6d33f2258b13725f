/*
 * Plays a modem by gathering written bytes into command lines and answering each from a table of
 * prefixes. An answer that begins with CONNECT raises the carrier, and later writes then go to the
 * data callback instead of the table. The carrier state lives in the port, and nothing here lowers
 * it again.
 */
#include "modem-responder/modem_responder.h"

namespace {

constexpr char CR = '\r';

} // namespace

Modem_Responder::Modem_Responder() {
    // The shortest prefix serves as the fallback for other AT commands; a line not starting with
    // AT gets no answer.
    answer("AT", {"OK"});
    answer("AT+CSQ", {"+CSQ: 18,99"});
    answer("AT+CREG?", {"+CREG: 0,1"});
    answer("ATD", {"CONNECT 9600"});
}

void Modem_Responder::answer(const QByteArray& prefix, const QList<QByteArray>& answers) {
    const QByteArray key = prefix.toUpper();
    for (Rule& rule : rules) {
        if (rule.prefix == key) {
            // Replacing the rule also sets its use count to zero, so the new answers start from
            // the first.
            rule = {key, answers};
            return;
        }
    }
    rules.append({key, answers});
}

void Modem_Responder::attach(Fake_Com_Port& port) {
    port.on_write = [this](Fake_Com_Port& to, const QByteArray& bytes) { written(to, bytes); };
}

void Modem_Responder::written(Fake_Com_Port& port, const QByteArray& bytes) {
    if (port.dcd_on) {
        if (on_data)
            on_data(port, bytes);
        return;
    }
    // A command may come in pieces, or several in one write.
    line += bytes;
    qsizetype end = 0;
    while ((end = line.indexOf(CR)) >= 0) {
        const QByteArray command = line.left(end).trimmed();
        line.remove(0, end + 1);
        if (command.isEmpty())
            continue;
        commands.append(command);
        respond(port, command);
    }
}

void Modem_Responder::respond(Fake_Com_Port& port, const QByteArray& command) {
    const QByteArray upper = command.toUpper();
    Rule* best = nullptr;
    for (Rule& rule : rules) {
        // AT+CSQ matches both "AT" and "AT+CSQ", and the longer one wins whatever the order of the
        // rules.
        if (upper.startsWith(rule.prefix) && (!best || rule.prefix.size() > best->prefix.size()))
            best = &rule;
    }
    if (!best || best->answers.isEmpty())
        return;
    // With two answers, uses 0, 1 and 2 pick the first, the second and the second again. A silent
    // answer uses up its turn too.
    const QByteArray answer = best->answers.at(qMin(best->used, best->answers.size() - 1));
    ++best->used;
    if (answer.isEmpty())
        return;
    port.feed("\r\n" + answer + "\r\n");
    // GetConnect reads the answer without regard to case; so does the carrier.
    if (answer.toUpper().startsWith("CONNECT"))
        port.dcd_on = true;
}
