/*
 * Resets a channel block to the defaults of an unused channel. Doubles go through Swap_Double and
 * texts through Put_Default, so that each field is already in the logger's form.
 */
#include "records/kanal_block.h"
#include "records/empty_channel.h"

#include <cstring>

namespace {

// Writes text and its NUL; the rest of the field keeps what it held.
template <std::size_t N, std::size_t M> void Put_Default(char (&field)[N], const char (&text)[M]) {
    // M counts the NUL, so "---" needs 4 bytes; a text too long for its field fails to compile.
    static_assert(M <= N);
    std::memcpy(field, text, M);
}

} // namespace

void Init_Kanal(KanalBlock& block) {
    const Logger_Double zero = Swap_Double(0.0);
    block.Kanal_Aktiv = 0;
    Put_Default(block.Sensorname, No_Sensor);
    Put_Default(block.Bezeichnung, "");
    Put_Default(block.LCD_Name, "");
    Put_Default(block.Einheit, "");
    block.Sensortyp = 0;
    block.Dezimalstellen = 0;
    block.Kanaltyp = 0;
    block.Messbereich = 0;
    block.Logger_Parameter = 0;
    block.Reserve_07C = 0;
    block.Toleranz = 0;
    block.Berechnung_3s = 0;
    // The float 0.1 widened to double is about 0.10000000149, not the double 0.1; dropping the f
    // changes the stored bytes.
    block.Wippenfaktor = Swap_Double(static_cast<double>(0.1f));
    block.Skalierung = 0;
    block.Signal_Min = zero;
    block.Signal_Max = zero;
    block.Wert_Min = zero;
    block.Wert_Max = zero;
    block.Faktor_A = Swap_Double(1.0);
    block.Offset_B = zero;
    block.Polynom_Ordnung = 0;
    for (Logger_Double& coefficient : block.Koeffizient)
        coefficient = zero;
    block.Grenze_Min = zero;
    block.Grenze_Max = zero;
    block.Unterschreitung = 0;
    block.Ueberschreitung = 0;
    block.Sonderfunktion = 0;
    block.Schnittstelle = 0;
    block.Protokoll = 0;
    block.Protokoll_Wert = 0;
    for (int i = 0; i < Virtual_Input_Count; ++i) {
        // Inputs count from 0, so a 0 here would name the first channel instead of none.
        block.Eingang[i] = -1;
        block.Konstante[i] = zero;
    }
    block.Berechnungsart = 0;
    Put_Default(block.Formeltext, "");
    block.EMK = zero;
    block.Offset_Aktiv = 0;
    block.Kanal_Offset = zero;
    block.Verarbeitung = 0;
    // None, for the same reason as the inputs.
    block.Vektorpartner = -1;
    block.Windeinheit = 0;
    block.Checksumme = 0;
}
