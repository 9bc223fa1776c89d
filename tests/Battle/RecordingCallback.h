/*
 * Gives battle tests a listener that stores selected battle events in call order, so a test can
 * count them or inspect them afterwards. It is registered for exactly as long as the object lives.
 */
#pragma once

#include <vector>

#include "Battle/BattleCallback.h"

// The menus' side of the battle events, recording what it was told.
class RecordingCallback : public BattleCallbackFunc {
public:
  // Only damage fills in change. Scout attacks and pre-emptive turns carry no side, so theirs is
  // 0.
  struct Event {
    char kind;  // 'a' action, 'd' damage, 'x' dead, 's' scout attack, 'p' pre-emptive turn
    int side;
    int slot;
    int change;
  };
  // Registers the object's own address, which is why copying is deleted: a copy's destructor would
  // clear the registration of the original.
  RecordingCallback() { BattleCallback::SetCallbackClass(this); }
  ~RecordingCallback() override { BattleCallback::ClearCallbackClass(); }
  RecordingCallback(const RecordingCallback&) = delete;
  RecordingCallback& operator=(const RecordingCallback&) = delete;

  void MnsActMagic(uint8_t, uint8_t) override {}
  void MnsActAtack(uint8_t side, uint8_t slot) override { events.push_back({'a', side, slot, 0}); }
  void MnsActScout(uint8_t slot) override { events.push_back({'s', 0, slot, 0}); }
  void MnsChgStatus(uint8_t, uint8_t) override {}
  void ClearItemIcon() override {}
  void ClearLeaderIcon() override {}
  void MnsActDamage(uint8_t side, uint8_t slot, int32_t change) override { events.push_back({'d', side, slot, change}); }
  void MnsActDead(uint8_t side, uint8_t slot) override { events.push_back({'x', side, slot, 0}); }
  void MnsActRebirth(uint8_t, uint8_t) override {}
  void PreAttack() override { events.push_back({'p', 0, 0, 0}); }

  int count(char kind) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind ? 1 : 0;
    return n;
  }
  std::vector<Event> events;
};
