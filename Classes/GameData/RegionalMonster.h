#pragma once

// Monster kinds with regional variations: a monster of such a kind may learn one extra skill
// drawn from the inherent skills of its variations. The list is the constant table
// "rom:/data/Menu/regional_monster.nut", read at start-up.

// Rebuilds the map from the file; a missing or unreadable file leaves it empty. True when the
// file was read, compiled and holds the list of kinds.
bool SynGame_ReadRegionalMonsterID();
// Puts one regional skill into skill slot 1 of the kept monster, moving the later skills back;
// nothing for a kind without variations or a monster with five skills or more. The second
// argument changes nothing.
void SynGame_AddSkillToRegionalMonster(unsigned monsterUid, bool flag);
