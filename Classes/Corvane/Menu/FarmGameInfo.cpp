/*
 * Fills the labels of a records panel from the game's counters. Building the node runs both
 * refreshes once; after that the values change only when a refresh is called. The label and number
 * helpers find a label by its parent node and its own name, since the label names repeat across
 * the panel.
 */
#include "Corvane/Menu/FarmGameInfo.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTally.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kMonsterBoxSize = 1000;
constexpr int kFamilyNum = 8;

class FarmGameInfoImpl final : public FarmGameInfo {
public:
  explicit FarmGameInfoImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    refreshPlayTime();
    refreshRecords();
  }

  void refreshRecords() override {
    number("node_battle", "lab_number", SynGame_GetBattleWinCount());
    number("node_scout", "lab_number", SynGame_GetScoutSuccessCount());
    number("node_combination", "lab_number", SynGame_GetCouplingCount());
    // Shows free places, not kept monsters: 940 kept gives 60, and a count above 1000 gives 0
    // instead of a negative number.
    number("node_monster_limit", "lab_number02", std::max(kMonsterBoxSize - SynGame_GetMonsterNum(), 0));
    label("node_complete", "lab_number02").setString(Utils::getMonsterKindCompletionPercentage().second);
    int total = 0;
    // Families count from 1, giving node_tribe01 to node_tribe08; the name needs 13 bytes with its
    // terminator, so 16 suffice. The total is the sum of the eight shown numbers.
    for (int family = 1; family <= kFamilyNum; ++family) {
      const int kept = static_cast<unsigned short>(SynGame_GetNakamaTypeNum(static_cast<unsigned char>(family), true));
      total += kept;
      char name[16];
      std::snprintf(name, sizeof(name), "node_tribe%02d", family);
      number(name, "lab_number", kept);
    }
    number("node_friend_tribe", "lab_number02", total);
  }

  void refreshPlayTime() override {
    unsigned short h = 0, m = 0, s = 0;
    SynGame_GetInternalPlayTime(&h, &m, &s);
    // Hours are not padded, minutes and seconds are: 5 hours, 3 minutes and 9 seconds give 5, 03
    // and 09 with colons between.
    char text[48];
    // Full-width colons, as the panel's font sets them.
    std::snprintf(text, sizeof(text), "%d\xEF\xBC\x9A%02d\xEF\xBC\x9A%02d", h, m, s);
    label("node_play_time", "lab_number").setString(text);
  }

private:
  tovix2d::Label& label(const std::string& node, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*this, node), name);
  }
  void number(const std::string& node, const char* name, int value) {
    Ui::Utils::setLabelNum(label(node, name), value);
  }

  InitializationParameter m_parameter;
};

}  // namespace

tovix2d::RefPtr<FarmGameInfo> FarmGameInfo::create(const InitializationParameter& parameter) {
  return Tovix2dEx::createNode<FarmGameInfoImpl, FarmGameInfo>(parameter);
}

}  // namespace Menu
}  // namespace Corvane
