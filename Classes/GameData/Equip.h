#pragma once

struct EQUIP_INFO;

// Stat bonuses of a piece of equipment; all 0 when its uid is 0.
int Equip_GetMaxHp(const EQUIP_INFO* equip);
int Equip_GetMaxMp(const EQUIP_INFO* equip);
int Equip_GetAtck(const EQUIP_INFO* equip);
int Equip_GetDeff(const EQUIP_INFO* equip);
int Equip_GetQuick(const EQUIP_INFO* equip);
int Equip_GetIntel(const EQUIP_INFO* equip);
// The five effect numbers of a piece: the item's two built-in ones, then its three added ones.
void Equip_GetEffects(const EQUIP_INFO* equip, int effects[5]);
