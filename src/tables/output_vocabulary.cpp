/*
 * Holds the choices for storage interval, PC link, analog outputs and NMEA number format, and sets
 * them all in one fill step. Position carries the meaning: a record keeps a row number, so a new
 * entry belongs after the existing ones, not between them. Analog output kinds work through a code
 * instead, which is matched to its text by standing in the same row of parallel tables.
 */
#include "tables/output_vocabulary.h"

#include "tables/table_fill.h"

Number_Table<9> Intervall_Array;
Number_Table<10> Baud_Array;
Text_Table<1> Handshake_Array;
Text_Table<1> Abruf_Array;
Text_Table<6> Frequenz_Array;
Text_Table<3> DatenArt_W;
Text_Table<3> DatenArt;
Number_Table<15> DAC_Ausgabeart_Code;
Text_Table<15> DAC_Ausgabeart_Text_57;
Text_Table<15> DAC_Ausgabeart_Text;
Text_Table<2> NMEA_Format;

void Fill_Output_Vocabulary() {
    Intervall_Array.assign({1, 2, 3, 5, 6, 10, 15, 20, 30, 60});
    Baud_Array.assign({150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200});
    Handshake_Array.assign({"none", "RTS / CTS"});
    Abruf_Array.assign({"---", "Abruf Zeitsteuerung"});
    Frequenz_Array.assign({"1 Hz", "2 Hz", "4 Hz", "6 Hz"});
    DatenArt_W.assign({"Momentanwert", "Avr 10 Min.", "Avr 2 Min.", "Rohwert"});
    // The two "---" rows keep "Rohwert" at row 3, as in DatenArt_W.
    DatenArt.assign({"Momentanwert", "---", "---", "Rohwert"});
    // Each "6 Hz" kind is the kind above it plus 3.
    DAC_Ausgabeart_Code.assign(
        {1, 4, 11, 51, 54, 101, 104, 111, 121, 124, 131, 134, 141, 144, 151, 154});
    // Runs parallel to DAC_Ausgabeart_Code: code 121 and "V  U1 U2 U3 N" are both row 8.
    DAC_Ausgabeart_Text_57.assign(
        {"mA freie Skalierung", "mA freie Skalierung 6 Hz", "mA WR 540° freie Sklaierung",
         "mA  WR 180° Offset", "mA  WR 180° Offset  6 Hz", "V freie Skalierung",
         "V freie Skalierung 6 Hz", "V  WR  540° freie Skalierung", "V  U1 U2 U3 N",
         "V  U1 U2 U3 N  6 Hz", "V  U1 U2 U3 W64", "V  U1 U2 U3 W64  6 Hz", "V  U1 U2 U3 A ",
         "V  U1 U2 U3 A 6 Hz", "V WR 180° Offset", "V WR 180° Offset  6 Hz"});
    // The "n/a" rows 8 to 13 (codes 121 to 144) keep codes 151 and 154 at rows 14 and 15.
    DAC_Ausgabeart_Text.assign(
        {"mA freie Skalierung", "mA freie Skalierung 6 Hz", "mA WR 540° freie Sklaierung",
         "mA  WR 180° Offset", "mA  WR 180° Offset  6 Hz", "V freie Skalierung",
         "V freie Skalierung 6 Hz", "V  WR  540° freie Skalierung", "n/a", "n/a", "n/a", "n/a",
         "n/a", "n/a", "V WR 180° Offset", "V WR 180° Offset  6 Hz"});
    NMEA_Format.assign({"führende Leerzeichen", "führende Nullen", "variable Länge"});
}
