#pragma once

#include "records/dac_settings.h"
#include "records/straight_line.h"

#include <QtGlobal>
#include <span>

// A and B of an analog output with output kind row kind: the line from the sensor range onto the
// output signal; the two mA kinds with 180 degrees offset (rows 3 and 4) have the gain 2.
Straight_Line DAC_Coefficients(double sensor_start, double sensor_end, double output_start,
                               double output_end, qint32 kind);

// The module sub-record from the outputs' channels and ranges as settings holds them, the output
// kind row of each output and the station's Betriebsart; the check byte last.
void Fill_DAC_Modul(DAC_Settings& settings, std::span<const qint32, DAC_Output_Count> kinds,
                    qint32 betriebsart);
