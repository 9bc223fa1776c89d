#pragma once

// The resident message groups, loaded once at start-up. The message files are not read yet:
// no group is loaded, and every message lookup answers none.

// 1 once the resident groups are in place.
int SynMsg_SetResident();
void SynMsg_ReleaseResident();
