/*
 * Fills the module part of the analog output settings from the settings themselves. For each
 * output it derives the on flag, the output code and a straight line from sensor to output values,
 * then adds the rate and finally the check byte.
 */
#include "records/dac_modul.h"

#include "tables/output_vocabulary.h"

#include <QByteArrayView>

namespace {

// 1 for the 1-Hz operating modes, 2 for the 2-Hz ones.
quint8 Modul_Rate_Of(qint32 betriebsart) {
    return betriebsart == 1 || betriebsart == 3 ? 2 : 1;
}

} // namespace

Straight_Line DAC_Coefficients(double sensor_start, double sensor_end, double output_start,
                               double output_end, qint32 kind) {
    Straight_Line line = Calc_Gain_Offset(sensor_start, sensor_end, output_start, output_end);
    // For these two kinds only the gain is replaced; the offset stays as calculated from the four
    // end points.
    if (kind == 3 || kind == 4)
        line.Gain = 2.0;
    return line;
}

void Fill_DAC_Modul(DAC_Settings& settings, std::span<const qint32, DAC_Output_Count> kinds,
                    qint32 betriebsart) {
    DAC_Modul& modul = settings.DAC_Modul;
    for (int k = 0; k < DAC_Output_Count; ++k) {
        modul.Modul_Kanal_Ein[k] = settings.DAC_Kanal[k] > 0 ? 1 : 0;
        modul.Modul_Reserve[k] = 0;
        // Only the low 8 bits of the code fit the module's field.
        modul.Modul_Ausgabeart[k] = static_cast<quint8>(DAC_Ausgabeart_Code.at(kinds[k]) & 0xFF);
        const Straight_Line line =
            DAC_Coefficients(settings.DAC_Sensor_Start[k], settings.DAC_Sensor_Ende[k],
                             settings.DAC_Ausgang_Start[k], settings.DAC_Ausgang_Ende[k], kinds[k]);
        // Calculated in double and narrowed to float only when stored.
        modul.Modul_A[k] = static_cast<float>(line.Gain);
        modul.Modul_B[k] = static_cast<float>(line.Offset);
    }
    modul.Modul_Rate = Modul_Rate_Of(betriebsart);
    // Has to come last, because the bytes summed include the fields set above; a later change to
    // one of them needs a new check byte.
    modul.Modul_Pruefbyte =
        DAC_Checksum(QByteArrayView(reinterpret_cast<const char*>(&modul), sizeof modul));
}
