#pragma once

// Moving OLE dates between the program and its date and time pickers. A date is taken to the
// nearest second, so 23:59:59.7 shows the next day. A value the picker cannot show leaves it as
// it was.

class QDateTimeEdit;

// The day of the date at 00:00:00.
void DTP_Set_Date(QDateTimeEdit* picker, double date);
// Date and time of day to the second.
void DTP_Set_DateTime(QDateTimeEdit* picker, double date);
// The picker's day at 00:00:00; its time is dropped.
double DTP_Get_Date(const QDateTimeEdit* picker);
// The picker's date and time to the second.
double DTP_Get_DateTime(const QDateTimeEdit* picker);
