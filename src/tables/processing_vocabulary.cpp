/*
 * Holds the built-in German texts for a sensor's processing choices, for virtual-sensor formulas
 * and for wind-pair means, and sets them in one fill step. The row number is what identifies a
 * choice, so unused rows carry placeholders and the order of a list must not change.
 * Replace_Table_Texts may later overwrite many of these rows with texts of another language, so
 * code should compare row numbers and not texts. Running the fill again brings the built-in texts
 * back.
 */
#include "tables/processing_vocabulary.h"

#include "tables/table_fill.h"

Text_Table<5> Polynom;
Text_Table<15> Skalierung;
Text_Table<4> WindEinheit_Array;
Text_Table<1> Mini_Text;
Text_Table<1> Maxi_Text;
Text_Table<19> Verarbeitung;
Text_Table<22> Formel;
Text_Table<23> SenText;
Text_Table<5> Sonderfunktion;
Lookup_Table<Text_Table<26>, 1, 2> PC_Sensor_Typ;
Text_Table<1> BerechnungsArt_WR;
Text_Table<1> BerechnungsArt_WG;

void Fill_Processing_Vocabulary() {
    Polynom.assign({"---", "1. Ordnung", "2. Ordnung", "3. Ordnung", "4. Ordnung", "5. Ordnung"});
    // Rows 2 and 3 are placeholders that keep "Biral" at 4 and "Polynom" at 5; closing the gap
    // would give stored numbers another meaning.
    Skalierung.assign({"Standard", "PT100", "n/a", "n/a", "Biral", "Polynom"});
    // Replace_Table_Texts has no entry for this table, so the units stay as set here in every
    // language.
    WindEinheit_Array.assign({"---", "m/s", "kt", "kmh", "mph"});
    Mini_Text.assign({"Fehler", "Minimum"});
    Maxi_Text.assign({"Fehler", "Maximum"});
    // Rows 6 to 9 are placeholders, so the precipitation sums start at row 10. The last text,
    // "Summe  > 0  ==>  Summe = 1", is row 19, the table's upper bound; a further kind needs a
    // larger table.
    Verarbeitung.assign({"Summe",
                         "Mittelwert skalar",
                         "Mittelwert vektoriell (Windrichtung)",
                         "Mittelwert vektoriell (Windgeschwindigkeit)",
                         "letzter Messwert im Speicherintervall",
                         "letzter gültiger Messwert im Speicherintervall",
                         "---",
                         "---",
                         "---",
                         "---",
                         "Summe   Niederschlag  ohne Korrektur",
                         "Summe   Niederschlag mit Korrektur ",
                         "Varianz",
                         "Standardabweichung",
                         "Mittelwert harmonisch",
                         "Standardabweichung (Windrichtung)",
                         "Standardabweichung (Windgeschwindigkeit)",
                         "Varianz (Windrichtung)",
                         "Varianz (Windgeschwindigkeit)",
                         "Summe  > 0  ==>  Summe = 1"});
    // Numbered independently of Verarbeitung even where the texts agree: "Varianz" is row 10 here
    // and row 12 there, so a row number of one table must not be used in the other.
    Formel.assign({"Freie Formel",
                   "Taupunkttemperatur (Psychrometer)",
                   "relative Feuchte (Psychrometer)",
                   "Taupunkttemperatur (Thermo- Hygrometer)",
                   "relative Feuchte (Lufttemperatur & Taupunkttemperatur)",
                   "absolute Feuchte",
                   "QFE",
                   "QFF",
                   "QNH",
                   "Windrichtung aus 3 Teilspannungen",
                   "Varianz",
                   "Standardabweichung",
                   "PT/STB Selector",
                   "Set NoValue",
                   "Windrichtung aus 3 Teilspannungen W64",
                   "Redundanter Sensor",
                   "Meteorologische Sichtweite MOR",
                   "Horizontale Sichtweite",
                   "Pistensichtweite RVR",
                   "Standardabweichung (Windrichtung)",
                   "Standardabweichung (Windgeschwindigkeit)",
                   "Varianz (Windrichtung)",
                   "Varianz (Windgeschwindigkeit)"});
    // "Taupunkttemperatur" (row 4) and "Taupunkt" (row 10) are separate rows despite their similar
    // meaning; merging them would move the rows after 10.
    SenText.assign({"Trockentemperatur",
                    "Feuchttemperatur",
                    "Luftdruck",
                    "relative Feuchte",
                    "Taupunkttemperatur",
                    "WR 3fach Poti Phase 1",
                    "WR 3fach Poti Phase 2",
                    "WR 3fach Poti Phase 3",
                    "Stationshöhe",
                    "Höhendifferenz",
                    "Taupunkt",
                    "Windrichtung",
                    "Windgeschwindigkeit",
                    "Vessel Heading",
                    "Vessel Speed",
                    "Vessel Course",
                    "Sensor",
                    "Primärsensor",
                    "Sekundärsensor",
                    "MOR",
                    "Umfeldleuchtdichte",
                    "Pisten-Lichtstärke",
                    "Extinktionskoeffizent",
                    "Kontrastschwelle"});
    Sonderfunktion.assign({"Off", "Wert < Minimum ==> 0", "Windrichtung Messung mit Potentiometer",
                           "Windrichtung Messung mit Potentiometer W64", "Windrichtung W64",
                           "Service Schalter"});
    // The result of find is used without a null test because 1 and 2 are the table's own column
    // bounds. The 27 names fill rows 0 to 26 and must stay in step with the letters below:
    // "Temperatur" is row 20, beside the letter T.
    PC_Sensor_Typ.find(1)->assign(
        {"---",        "A_______",        "Batteriedaten", "Wolkenhöhe",
         "Taupunkt",   "Verdunstung",     "Freie Skala",   "Windgeschwindigkeit",
         "Feuchte",    "Strom",           "Solardaten",    "K________",
         "Frequenz",   "M________",       "Niederschlag",  "O________",
         "Luftdruck",  "Present Weather", "Windrichtung",  "Strahlung",
         "Temperatur", "Spannung",        "Sichtweite",    "Widerstand",
         "Blattnässe", "Sonstiges",       "Zustand"});
    // Row r of the letters is the r-th capital letter.
    Text_Table<26>& letters = *PC_Sensor_Typ.find(2);
    // Sets row 0, the partner of "---" in the name column; the loop below starts at row 1 and
    // leaves it alone.
    letters.assign({"-"});
    // Row 1 gives 'A' + 0 = "A", row 20 gives 'A' + 19 = "T", and row 26 gives "Z".
    for (int row = 1; row <= letters.last; ++row)
        letters.set(row, QString(QChar(u'A' + row - 1)));
    // The two wind tables are not mirror images: the mean with a chosen partner is row 1 here but
    // row 0 in BerechnungsArt_WG.
    BerechnungsArt_WR.assign({"vektoriell mit WG = 1 m/s", "vektoriell mit gewählter WG"});
    BerechnungsArt_WG.assign({"vektoriell mit gewählter WR", "skalar"});
}
