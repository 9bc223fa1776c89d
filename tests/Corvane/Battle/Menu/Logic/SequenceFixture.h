/*
 * Provides a test double for the battle menu's monster plates that stores what it is told instead
 * of drawing, and a helper that empties the battle monsters. Menu logic calls the overridden
 * setters; a test then reads the maps and the text logs, and answers through touch(), which runs
 * the callback registered earlier. Overrides with an empty body are requests that no field keeps,
 * so a test cannot see them.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Object/Status.h"

// What the battle menu's sequences ask of the plates, kept as state.
class RecordingStatus final : public Corvane::Battle::Menu::Object::Status {
public:
  std::map<std::pair<int, int>, bool> canSelect;
  std::map<std::pair<int, int>, bool> selected;
  std::map<std::pair<int, int>, bool> blinking;  // selectable plates whose frame blinks
  std::vector<std::string> arrows;
  std::vector<std::string> tactics;
  TouchCallback callback;
  bool arrowsGray = false;
  bool enabled = true;

  // A plate that was never mentioned counts as not selectable. The lookup uses find so that asking
  // does not add an entry to the map.
  bool selectable(eSide side, int index) const {
    const auto it = canSelect.find({side, index});
    return it != canSelect.end() && it->second;
  }
  int selectableCount() const {
    int n = 0;
    for (const auto& [key, on] : canSelect) n += on ? 1 : 0;
    return n;
  }
  // A failed ASSERT leaves only this method, so a caller that must stop as well has to wrap the
  // call in ASSERT_NO_FATAL_FAILURE.
  void touch(eSide side, int index) {
    ASSERT_TRUE(callback);
    ASSERT_TRUE(selectable(side, index)) << side << " " << index << " is not selectable";
    callback(side, index);
  }

  void setCallback(TouchCallback c) override { callback = std::move(c); }
  void setEnable(bool e, bool) override { enabled = e; }
  void setEnable(eSide, bool, bool) override {}
  void setEnable(eSide, int, bool, bool) override {}
  void setCanSelect(bool c, bool) override {
    for (int side = 0; side < 2; ++side) {
      for (int i = 0; i < 4; ++i) canSelect[{side, i}] = c;
    }
  }
  void setCanSelect(eSide side, bool c, bool) override {
    for (int i = 0; i < 4; ++i) canSelect[{side, i}] = c;
  }
  void setCanSelect(eSide side, int index, bool c, bool blink) override {
    canSelect[{side, index}] = c;
    // Switching a plate off stores false here even when blink is passed as true.
    blinking[{side, index}] = c && blink;
  }
  void setSelected(bool) override {}
  void setSelected(eSide, bool) override {}
  void setSelected(eSide side, int index, bool s) override { selected[{side, index}] = s; }
  void showArrow(int actor, eSide side, int target) override {
    // Actor 1 pointing at place 2 of the side with value 1 is logged as "1>1:2".
    arrows.push_back(std::to_string(actor) + ">" + std::to_string(side) + ":" + std::to_string(target));
  }
  void showArrowsToEnemy(int target) override { arrows.push_back("scout>" + std::to_string(target)); }
  void showArrowsToSide(int actor, eSide side, bool presentOnly) override {
    arrows.push_back(std::to_string(actor) + ">" + std::to_string(side) + (presentOnly ? ":living" : ":all"));
  }
  void hideArrows(int actor) override { arrows.push_back("clear " + std::to_string(actor)); }
  void hideAllArrows() override { arrows.push_back("clear all"); }
  void setArrowsGray(bool g) override { arrowsGray = g; }
  void refreshDown(eSide, int) override {}
  void setTactics(eSide side, int index, std::optional<int32_t> value) override {
    // Side 0, place 2, value 3 gives "0:2=3"; without a value the same plate gives "0:2=-".
    tactics.push_back(std::to_string(side) + ":" + std::to_string(index) + "=" + (value ? std::to_string(*value) : "-"));
  }
  void setHp(int, int, int) override {}
  void setMp(int, int, int) override {}
  void setItemWait(eSide, int, bool) override {}
  void setItemWaitAll(bool) override {}
  void playDeath(eSide, int) override {}
  void playDamage(eSide, int) override {}
  void playRecovery(eSide, int) override {}
  void playAction(eSide, int) override {}
  void setWindowGray(bool) override {}
};

// Both parties' battle monsters and their hand-over records emptied.
inline void clearBattleMonsters() {
  // The standby records are not touched here, so a test that fills them has to empty them itself.
  for (int side = 0; side < 2; ++side) {
    for (int slot = 0; slot < 4; ++slot) *BtlMns_GetBtlMns(side, slot) = BTLMNS{};
  }
  for (int slot = 0; slot < 4; ++slot) {
    *BtlDlvr_GetPartyAllyInfo(slot) = BTLDLVR_PARTY{};
    *BtlDlvr_GetPartyEnmyInfo(slot) = BTLDLVR_PARTY{};
  }
}
