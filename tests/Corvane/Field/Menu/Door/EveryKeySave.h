#pragma once

#include <cstdint>

#include "GameData/KeyRecords.h"
#include "GameData/SynGameKey.h"
#include "GameData/TimeSpan.h"
#include "tovix2d/base/Date.h"

// A save holding keys of every type, put straight into the game record (the data builder has
// no save writer): its uids, in the order they were got.
struct EveryKeySave {
  unsigned homeWorld = 0;    // scenario, world 0
  unsigned desert = 0;       // scenario, world 3
  unsigned special = 0;      // special 1, resting an hour
  unsigned network = 0;      // network level 5, resting
  unsigned trial = 0;        // network, trial type 2
  unsigned bronze = 0;       // custom bronze level 5 (rank 25)
  unsigned silver = 0;       // custom silver level 1 (rank 121)
  unsigned platinum = 0;     // custom platinum level 99 (rank 419), resting
  unsigned oddMaterial = 0;  // custom of material 4, level 0
  unsigned postGame = 0;     // post-game kind 2

  static unsigned scenarioKey(int world) {
    const unsigned uid = SynGame_AddKey(1, 0);
    SCENARIO_KEY_DATA d = {};
    d.world_id = static_cast<uint8_t>(world);
    SynGame_SetScenarioKey(uid, &d);
    return uid;
  }
  static unsigned networkKey(int level, int trialType) {
    const unsigned uid = SynGame_AddKey(3, 0);
    NETWORK_KEY_DATA d = {};
    d.level = static_cast<uint8_t>(level);
    d.vivedudiz_type = static_cast<uint8_t>(trialType);
    SynGame_SetNetworkKey(uid, &d);
    return uid;
  }
  static unsigned customKey(int material, int level, uint8_t first, uint8_t second) {
    const unsigned uid = SynGame_AddKey(4, material);
    CUSTOM_KEY_DATA d = {};
    d.first_keyword_id = first;
    d.second_keyword_id = second;
    d.level = static_cast<uint8_t>(level);
    d.rand_seed = 1234u + static_cast<unsigned>(material);
    SynGame_SetCustomKey(uid, &d, false);
    return uid;
  }
  static void rest(unsigned uid, int hours) {
    Corvane::ChangeCode::TimeSpan span;
    span.hours = hours;
    SynGame_SetKeyTime(uid, tovix2d::Date::getCurrentLocal(), span);
  }

  // Fills the game record; the caller pins the clock first, so that rest times are fixed.
  static EveryKeySave make() {
    EveryKeySave s;
    s.homeWorld = scenarioKey(0);
    s.desert = scenarioKey(3);
    s.special = SynGame_AddKey(2, 0);
    SPECIAL_KEY_DATA sp = {};
    sp.special_key_id = 1;
    SynGame_SetSpecialKey(s.special, &sp);
    rest(s.special, 1);
    s.network = networkKey(5, 0);
    rest(s.network, 2);
    s.trial = networkKey(3, 2);
    s.bronze = customKey(0, 5, 1, 2);
    s.silver = customKey(1, 1, 2, 3);
    s.platinum = customKey(3, 99, 3, 4);
    rest(s.platinum, 3);
    s.oddMaterial = customKey(4, 0, 1, 3);
    s.postGame = SynGame_AddKey(5, 0);
    END_CONTENTS_KEY_DATA e = {};
    e.first_keyword_id = 1;
    e.second_keyword_id = 2;
    e.kind = 2;
    SynGame_SetEndContentsKey(s.postGame, &e);
    return s;
  }
};
