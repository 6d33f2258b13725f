/*
 * Sets the built-in texts for operating mode, PC link, channel kind and measuring range, where the
 * row number is the stored choice.
 */
#include "tables/station_vocabulary.h"

#include "tables/table_fill.h"

Text_Table<9> Betriebsart;
Text_Table<1> Verbindung;
Text_Table<6> KanalTyp;
Lookup_Table<Text_Table<8>, 1, 2> SEN_Messbereich;

void Fill_Station_Vocabulary() {
    Betriebsart.assign({"Standard 1Hz", "Standard 2Hz", "Schiff 1Hz", "Schiff 2 Hz"});
    Verbindung.assign({"Online", "Modem"});
    // "n/a" holds row 4 so that "virtuell" stays 5.
    KanalTyp.assign({"analog", "digital", "Status", "seriell", "n/a", "virtuell"});
    SEN_Messbereich.find(1)->assign(
        {"---", "500 Ohm", "5000 Ohm", "5V unipolar", "5V bipolar", "50mV bipolar", "20mA"});
    SEN_Messbereich.find(2)->assign(
        {"---", "Impuls", "Frequenz", "Status aktiv=high", "Status aktiv=low"});
}
