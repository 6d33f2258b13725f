// libFuzzer target: Split_Exchange_File on any bytes, as a sensor file and as a station file.
#include "datafiles/exchange_file.h"
#include "fuzz_support.h"

namespace {

void Check(const QByteArray& input, qsizetype record_size) {
    const Exchange_Records split = Split_Exchange_File(input, record_size);
    if (split.first_bad != 0) {
        Require(split.records.isEmpty() && split.first_bad > 0);
        return;
    }
    // Accepted: whole records with valid keys that make up the input.
    Require(!input.isEmpty() && input.size() % record_size == 0);
    Require(split.records.size() == input.size() / record_size);
    QByteArray joined;
    for (const QByteArray& record : split.records) {
        Require(record.size() == record_size);
        Require(Valid_Exchange_Key(QByteArrayView(record).first(Exchange_Key_Size)));
        joined += record;
    }
    Require(joined == input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray input = Input_Bytes(bytes, size);
    Check(input, 340);
    Check(input, 17832);
    // Short records reach acceptance with small inputs too.
    Check(input, 34);
    return 0;
}
