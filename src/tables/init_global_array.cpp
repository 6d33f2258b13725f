#include "tables/init_global_array.h"

#include "platform/inifile.h"
#include "platform/program_state.h"
#include "tables/table_fill.h"
#include "tables/table_texts.h"

void Init_Global_Array() {
    for (void (*fill)() : {Fill_Station_Vocabulary, Fill_Serial_Protocols,
                           Fill_Processing_Vocabulary, Fill_Output_Vocabulary})
        Resume_Next(fill);
    // Exact: no case folding, no trimming; an empty language runs the step too.
    if (Is_German())
        return;
    Replace_Table_Texts([](const QString& key) {
        return Get_Profile_String(QStringLiteral("FELDINIT"), key, Missing_Text_Marker,
                                  Language_File);
    });
}
