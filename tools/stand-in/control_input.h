#pragma once

#include <QString>

#include <functional>

// Reads control lines from standard input, answers each on standard output with what answer
// returns, and quits the application when the input ends (the test that started it has gone).
void Start_Control_Input(std::function<QString(const QString& line)> answer);
