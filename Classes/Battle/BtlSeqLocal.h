#pragma once

#include "BattleView/BattleStaticVariable.h"

struct ACTTBL;
struct BTLMNS;

// What the attack and skill sequences share: their step bytes and the small queries on the
// action row and the monsters.
namespace BtlSeqDetail {

// A sub-step or counter byte of one state; registered with the battle the first time it is
// used, so the scene's exit puts it back to 0.
struct StepByte {
  unsigned char value = 0;
  BattleStaticVariable var;
  unsigned char& operator()() {
    if (var.IsEmpty()) var.Set(&value, 0);
    return value;
  }
};

int range(const ACTTBL* r);
int scope(const ACTTBL* r);
bool present(const BTLMNS* m);
bool hasFeat(const BTLMNS* m, int t);
bool combo();
void closeWnd();

// One frame on a wait's counter (held at 255): true once it has reached the tempo-shortened n,
// or with tempoPassed once it is past it ("more than n" frames).
bool tempoReached(unsigned char& counter, int n);
bool tempoPassed(unsigned char& counter, int n);

}  // namespace BtlSeqDetail
