#pragma once

// The battle data tables, read one after the other at start-up: each call starts the read of
// the next table or checks that the started one has finished. Of the battle tables this step
// machine reads those whose readers exist: skill points and personalities.

// -1 while tables remain, 1 once all have been read (a table that fails stays unloaded).
int Btl_ReadDataTblSync();
void Btl_ReleaseDataTbl();
