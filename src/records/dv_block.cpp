/*
 * Empties a DV block by ending its text at the first byte.
 */
#include "records/dv_block.h"

void Init_DV(DV_Block& block) {
    block.DV_Text[0] = '\0';
}
