/*
 * Turns the altitude type into a height and writes it to the monster, either as its base offset or
 * as both current and previous offset.
 */
#include "Tarno/Field/FieldMonsterSky.h"

#include "Tarno/Field/FieldMonster.h"

float FieldMonsterSky::GetHeight(int type) {
  switch (type) {
    case OFFSET_TYPE_LOW: return 30.0f;
    case OFFSET_TYPE_MIDDLE: return 50.0f;
    case OFFSET_TYPE_HIGH: return 70.0f;
    default: return 0.0f;
  }
}

void FieldMonsterSky::SetTargetAltitude() { mMonster->mOfsHeightBase = GetHeight(mType); }

void FieldMonsterSky::SetOfsHeight() { mMonster->mOfsHeight = mMonster->mOfsHeightPrev = GetHeight(mType); }
