/*
 * Opens help through the platform service, reading Help_File afresh at each call.
 */
#include "forms/form_help.h"

#include "platform/services.h"

QString Help_File;

void Open_Form_Help(int context) {
    if (context != 0)
        Show_Help(Help_File, context);
}
