/*
 * Opens a history list over opponents written to the save and checks its two columns, the picture
 * on its switch and what a pick does. A test pushes opponents first and then calls open(), which
 * creates the window, hands it to the manager and runs thirty frames. The small subclass keeps the
 * ids handed to its callback, so a test can tell whether a row's decision got through. Display
 * type 1 shows names and 0 shows ids.
 */
#include "Corvane/Network/Menu/HistoryListBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/SynGameOnline.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::Menu::Choice::Item::TwoTap;
using Corvane::Network::Menu::HistoryListBase;

// Records the picks.
class Picks final : public HistoryListBase {
public:
  Picks() : HistoryListBase("Recent opponents") {}
  // The length is bounded to 12 bytes, so the copy does not depend on a terminator within them.
  void onSelectHistory(const NetworkHistory& entry) override { picked.emplace_back(entry.user_id, strnlen(entry.user_id, 12)); }
  std::vector<std::string> picked;
};

class HistoryListBaseTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(buildData("corvane-history-list-")); }
  // The name comes with its byte count because it may fill the field and then has no terminator.
  // The entry starts zeroed, so a shorter name or id is followed by zeros; nameBytes must not
  // exceed the field.
  static void opponent(const char* id, const char* name, size_t nameBytes) {
    NetworkHistory h{};
    std::memcpy(h.user_id, id, std::strlen(id));
    std::memset(h.user_name, 0, sizeof h.user_name);
    std::memcpy(h.user_name, name, nameBytes);
    SynGame_PushNetworkHistory(h);
  }
  Picks& open() {
    window = Tovix2dEx::createNode<Picks>();
    manager->push(window.get());
    for (int i = 0; i < 30; ++i) {
      manager->update();
      frame();
    }
    return *window;
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& item : window->list()->getItems()) {
      // The static cast relies on every row being a TwoTap. Only the label's type is checked, and
      // "?" marks a row whose left title is no label.
      auto* label = dynamic_cast<tovix2d::Label*>(static_cast<TwoTap&>(*item).getNode(TwoTap::TitleLeft));
      out.push_back(label != nullptr ? label->getString() : "?");
    }
    return out;
  }

  tovix2d::RefPtr<Picks> window;
};

TEST_F(HistoryListBaseTest, TheListSwitchesBetweenNamesAndGroupedIdsAndAPickDisablesIt) {
  // A name that fills its 52 bytes has no terminator in the save.
  const std::string full(52, 'n');
  opponent("000000001", full.data(), full.size());
  opponent("123456789", "Rowan", 5);
  Picks& w = open();
  ASSERT_EQ(w.list()->getItems().size(), 2u);
  std::vector<std::string> names = titles();
  // Sorting leaves the order of the rows out of the check. "Rowan" comes first since 'R' sorts
  // before 'n'.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Rowan", full}));
  w.changeList();
  EXPECT_EQ(w.dispType(), 0);
  std::vector<std::string> ids = titles();
  std::sort(ids.begin(), ids.end());
  // Ids are grouped in threes from nine digits and keep their leading zeros: 000000001 shows as
  // 000,000,001.
  EXPECT_EQ(ids, (std::vector<std::string>{"000,000,001", "123,456,789"}));

  w.enable(false);
  w.list()->getItems().front()->decideRequest();
  EXPECT_TRUE(w.picked.empty()) << "nothing while the window is disabled";
  w.enable(true);
  // The same call that was ignored a moment ago now gets through, so it was the disabled window
  // that held it back, not the row.
  w.list()->getItems().front()->decideRequest();
  ASSERT_EQ(w.picked.size(), 1u);
  // The front row stands for history entry 0, the entry the save returns first.
  EXPECT_EQ(w.picked[0], std::string(SynGame_GetNetworkHistory(0)->user_id));
  // These picks go through real touches on the other row, with frames after each tap, whereas the
  // ones above call the row directly. The window is not enabled again in between, so the count
  // must stay at 1.
  for (int tap = 0; tap < 2; ++tap) {
    tapNode(*w.list()->getItems().back()->getRootNode());
    for (int i = 0; i < 3; ++i) {
      manager->update();
      frame();
    }
  }
  EXPECT_EQ(w.picked.size(), 1u) << "the rows stay off after a pick";
}

// The switch's picture names what the list shows.
TEST_F(HistoryListBaseTest, TheSwitchPictureNamesTheShownColumn) {
  Picks& w = open();
  const auto& text = Tovix2dEx::child<tovix2d::Sprite>(w.nodeTree(), "node_default", "spr_txt");
  // Compares frame pointers: the cache gives the same object for the same name, so equality means
  // the switch shows that picture.
  auto shows = [&text](const char* frame) {
    return text.getSpriteFrame() == tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
  };
  EXPECT_TRUE(shows("btn_txt_name_display.png"));
  w.changeList();
  EXPECT_TRUE(shows("btn_txt_id_display.png"));
}

TEST_F(HistoryListBaseTest, WithoutOpponentsTheListIsEmptyAndTheSwitchStillWorks) {
  Picks& w = open();
  EXPECT_TRUE(w.list()->getItems().empty());
  w.changeList();
  w.changeList();
  // Two switches lead from 1 to 0 and back to 1, also with no rows to rebuild.
  EXPECT_EQ(w.dispType(), 1);
}

}  // namespace
