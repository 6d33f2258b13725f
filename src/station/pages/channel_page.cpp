/*
 * Maps the rows of a channel page to station channels: the channel is first_channel_ plus the row,
 * so with a first channel of 12, row 3 is channel 15. Both handlers record it in Selected_Channel
 * before they open the editor.
 */
#include "station/pages/channel_page.h"

#include "platform/flag_guard.h"
#include "platform/program_state.h"
#include "station/station_channels.h"

#include <QComboBox>

Channel_Page::Channel_Page(QWidget* host, const Form_Def& def, qint32 first_channel)
    : Page(host, def), first_channel_(first_channel) {}

void Channel_Page::Take_Rows(qint32 rows) {
    Take_Channel_Rows(*this, first_channel_, rows);
    Channel_Rows.at(std::size_t(first_channel_)).sensor->setFocus();
}

void Channel_Page::Sensor_Chosen(qint32 row) {
    const qint32 ch = first_channel_ + row;
    Selected_Channel = ch;
    if (Filling_Controls != 0)
        return;
    bool chosen = false;
    {
        // The inner scope ends the guard before the editor opens.
        const Fill_Guard filling;
        chosen = Take_Channel_Sensor(ch);
        emit Channel_Sensor_Changed();
    }
    if (chosen)
        Open_Channel_Editor(this, ch);
}

void Channel_Page::Details_Clicked(qint32 row) {
    Selected_Channel = first_channel_ + row;
    Open_Channel_Editor(this, Selected_Channel);
}
