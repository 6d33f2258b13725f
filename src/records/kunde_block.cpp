/*
 * Resets the site information field by field, leaving old characters behind each text's NUL.
 */
#include "records/kunde_block.h"

void Init_KD(Kunde_Block& block) {
    block.Auftrag[0] = '\0';
    block.Kunde_Name[0] = '\0';
    block.Kunde_Text[0] = '\0';
    block.Reserve = 0;
    block.Schaltplan[0] = '\0';
    block.Schaltplan_Text[0] = '\0';
    block.Checksumme = 0;
}
