#pragma once

#include "sim.h"

#include <QString>

// The control words that fill the mean-value memory and make its reading fail. Each takes the
// word's value and gives false, changing nothing, for one it does not take.

// "FROM COUNT": COUNT records from FROM (YYYY-MM-DDTHH:MM[:SS], local time), 0 to 100000.
bool Set_Mean_Period(Sim& sim, const QString& argument);
// "TIME STATUS [VALUE]...": appends one record.
bool Add_Mean_Record(Sim& sim, const QString& argument);
// "PATH": appends one record per line of the file, each line written as mean-record's value;
// blank lines and lines starting with # are skipped. All or nothing.
bool Load_Mean_Records(Sim& sim, const QString& argument);
// "K CODE": a period request that reaches record K (from 0, in memory order) is answered with
// the code reply CODE and does not move; "off" ends it.
bool Set_Mean_Code(Sim& sim, const QString& argument);

// The words whose records depend on the other options: these take effect after them.
bool Is_Mean_Memory_Word(const QString& word);
