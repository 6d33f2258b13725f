/*
 * Computes the module's 8-bit check byte and sets the analog outputs to their defaults.
 */
#include "records/dac_settings.h"

#include <cstring>

quint8 DAC_Checksum(QByteArrayView text) {
    // The sum wraps at 256: 200 plus 100 gives 44.
    quint8 sum = 0;
    // Stops before the last byte, the slot of the check byte itself; for the 90-byte module
    // record, bytes 0 to 88 count.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        sum = static_cast<quint8>(sum + static_cast<quint8>(text[i]));
    return sum;
}

void Init_DAC(DAC_Settings& settings) {
    settings.DAC_Aktiv = 0;
    settings.DAC_Schnittstelle = 0;
    DAC_Modul& modul = settings.DAC_Modul;
    for (int k = 0; k < DAC_Output_Count; ++k) {
        modul.Modul_Kanal_Ein[k] = 0;
        modul.Modul_Ausgabeart[k] = 0;
        modul.Modul_Reserve[k] = 0;
        modul.Modul_A[k] = 0.0f;
        modul.Modul_B[k] = 0.0f;
        settings.DAC_Kanal[k] = 0;
        settings.DAC_Datenart[k] = 0;
        settings.DAC_Sensor_Start[k] = 0.0;
        settings.DAC_Sensor_Ende[k] = 0.0;
        settings.DAC_Ausgang_Start[k] = 0.0;
        settings.DAC_Ausgang_Ende[k] = 0.0;
    }
    modul.Modul_Rate = 1;
    modul.Modul_Pruefbyte = 0;
    // Must follow every other module field. With all of them zero but the rate 1, the check byte
    // comes out as 1.
    modul.Modul_Pruefbyte =
        DAC_Checksum(QByteArrayView(reinterpret_cast<const char*>(&modul), sizeof modul));
}
