// libFuzzer target: a modem's answers as the dialling judges them: the word that ends the wait for
// a connection, and the registration state of a GSM modem.
#include "fuzz_support.h"
#include "link/modem_answers.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool Holds(const QByteArray& answer, const char* word) {
    const char* end = word + std::strlen(word);
    return std::search(answer.begin(), answer.end(), word, end,
                       [](char a, char w) { return Upper(a) == w; }) != answer.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray answer = Input_Bytes(bytes, size);
    const qint32 word = Modem_Answer_Word(answer);
    Require(word >= -1 && word < qint32(std::size(Modem_Answer_Words)));
    for (qint32 i = 0; i < qint32(std::size(Modem_Answer_Words)); ++i) {
        const bool held = Holds(answer, Modem_Answer_Words[i]);
        Require(i < word || word < 0 ? !held : i != word || held);
    }

    const qsizetype comma = answer.indexOf(',');
    Require(Gsm_Registered(answer) ==
            (comma >= 0 && answer.mid(comma + 1, 1) == QByteArrayLiteral("1")));
    return 0;
}
