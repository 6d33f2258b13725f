#pragma once

// Recording instant values to a CSV file. The host window's Start and Stop only choose the file
// and change Record_State; its work loop writes the header, one line per record shown and closes
// the file, so that no file operation cuts into a line.
//
// The host is any form with the buttons "cmdStart" and "cmdStop" and the label
// "lblRecordCount"; while a file is chosen its caption carries the recording mark. The count
// shows the lines written and, from the first line lost on, the lines lost beside them: the
// recording goes on and takes its next line once the disk has room again.

#include "live/live_slots.h"
#include "platform/chosen_csv_file.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>

class Form;

// -1 idle, 1 file open but no header yet, 3 recording, 0 stop asked for.
extern qint32 Record_State;
extern std::unique_ptr<Chosen_Csv_File> Momentan_CSV_File;

// What the loop keeps for one recording, set when the header is written.
struct Momentan_Recording {
    QChar separator = QLatin1Char(',');
    QChar decimal = QLatin1Char('.');
    QString date_mask;
    qint32 line_count = 0; // data lines written
    qint32 lost_count = 0; // data lines that did not land
};

// The save dialog, from the file chosen last, until a file that can be created is chosen (the
// caption then names it) or the user cancels (path empty).
void Get_Momentan_CSV_FileName(Form& host, QString& path);

// Start: choose the file, open it empty and ask the loop for the header.
void Momentan_CSV_Start(Form& host);
// Stop: ask the loop to close the file; the mark leaves the caption at once.
void Momentan_CSV_Stop(Form& host);

// The caption without the recording mark: the text before its first "  |".
QString Caption_Without_Mark(const QString& caption);

// While recording, one line for a record shown: its date and time, then every slot's text as it
// was shown. record_count shows the lines written, and the lines lost beside them.
void Momentan_CSV_Line(Momentan_Recording& recording, quint32 time, const QStringList& texts,
                       QWidget* record_count);

// The state changes the loop carries out after each pass: the header (from the loop's slot
// table, as the loop began) on 1, the close on 0.
void Momentan_CSV_Transition(Momentan_Recording& recording, const Live_Slots& slot_table);

// At the loop's end: an open recording is closed.
void Momentan_CSV_End();
