#pragma once

// The conversion of a tested USB stick inside its reader window: the station of the stick's
// configuration file is stored and made current, its mean-value files become one CSV file, and
// only a complete run offers to empty the stick. A cancelled choice of the CSV file ends the run
// before the file is opened.

#include <QString>
#include <QStringList>

class DXREADUSBSTICK;

void DX_Lese_CF(DXREADUSBSTICK& form);

// The save dialog for the CSV file: the chosen name, stored in the workplace record when it fits
// there; empty when cancelled, and the run then writes no CSV file. A name that leads to one of
// stick_files, which the run goes on to read, is refused with the door's box and asked again.
QString Get_USB_CSV_FileName(DXREADUSBSTICK& form, const QStringList& stick_files);
