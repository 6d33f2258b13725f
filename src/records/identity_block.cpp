/*
 * Converts identity fields into the logger's 128-byte block and back. Building encodes the texts
 * to code page 1252 and adds the sum last; reading checks the sum before it decodes anything, and
 * does not hand back the device text.
 */
#include "records/identity_block.h"

#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "records/cfg_conventions.h"

#include <cmath>
#include <limits>

namespace {

QString Field_Text(const char* field, std::size_t size) {
    return From_Cp1252(Trimmed_Blanks(Logger_Text(field, size)));
}

} // namespace

qint32 Identity_Day(double date) {
    // Before day 0 the fraction counts forward from the day: -1.25 is day -1 at 06:00.
    const double day = std::trunc(date);
    // NaN fails both comparisons and gives 0 as well. Converting a double outside the qint32 range
    // would be undefined, so the test must precede the cast; 45000.75 passes and becomes 45000.
    if (!(day >= std::numeric_limits<qint32>::min() && day <= std::numeric_limits<qint32>::max()))
        return 0;
    return static_cast<qint32>(day);
}

IdentitatBlock Build_Identitat(const Identity_Fields& fields) {
    IdentitatBlock block{};
    Text_To_Logger(block.Bezeichnung, sizeof block.Bezeichnung, Identity_Device_Text, Trim::None);
    Text_To_Logger(block.Seriennummer, sizeof block.Seriennummer, To_Cp1252(fields.serial),
                   Trim::Blanks);
    block.Datum = qToLittleEndian(fields.day);
    Text_To_Logger(block.Kommentar, sizeof block.Kommentar, To_Cp1252(fields.comment),
                   Trim::Blanks);
    // Comes after all fields, since a later change would no longer match the sum.
    Close_Block(block);
    return block;
}

std::optional<Identity_Fields> Read_Identitat(const IdentitatBlock& block) {
    if (Check_CFG_Checksum(Block_Bytes(block)) != 1)
        return std::nullopt;
    Identity_Fields fields;
    fields.serial = Field_Text(block.Seriennummer, sizeof block.Seriennummer);
    fields.day = qFromLittleEndian(block.Datum);
    fields.comment = Field_Text(block.Kommentar, sizeof block.Kommentar);
    return fields;
}
