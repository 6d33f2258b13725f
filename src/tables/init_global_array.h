#pragma once

// Fills every lookup table once at start, after the language is known: the German texts, then,
// unless Current_Language is "DEUTSCH", the keyed texts of section "FELDINIT" of Language_File.
void Init_Global_Array();
