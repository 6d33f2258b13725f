#pragma once

#include "forms/page.h"

// What both channel pages share: their rows' sensor choice and details button. A choice renames
// the channel in the lists that offer every channel, which the window then fills anew.
class Channel_Page : public Page {
    Q_OBJECT

public:
    Channel_Page(QWidget* host, const Form_Def& def, qint32 first_channel);

signals:
    // Emitted under the fill guard, before the channel's editor opens.
    void Channel_Sensor_Changed();

protected:
    // The built rows into the table of channel rows, and the focus on the first.
    void Take_Rows(qint32 rows);
    void Sensor_Chosen(qint32 row);
    void Details_Clicked(qint32 row);

private:
    qint32 first_channel_;
};
