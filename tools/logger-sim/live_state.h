#pragma once

#include <QtGlobal>
#include <map>

// What the test asks of the live records: values that move from answer to answer, values pinned
// to a channel (status codes too) and the channel a wind group names.
struct Live_Values {
    double step = 0;                    // the k-th answer (from 0) of a command adds k × step
    std::map<quint8, qint64> answers;   // answers so far, by command code
    std::map<int, double> instant;      // channel 1..60 -> its instant value
    std::map<int, double> raw;          // channel 1..60 -> its raw value
    std::map<int, qint32> wind_channel; // group 1..4 -> the channel field it carries
};
