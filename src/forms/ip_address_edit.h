#pragma once

// IPv4 address entry: typing is held to a dotted address of four numbers up to 255, while a text
// set by program is given back exactly as it was set (also an empty or a malformed one).

#include "forms/line_edit.h"

class Ip_Address_Edit : public Line_Edit {
public:
    explicit Ip_Address_Edit(QWidget* parent = nullptr);
};
