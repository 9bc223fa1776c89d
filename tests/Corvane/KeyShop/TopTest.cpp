/*
 * Checks the shop's top screen: its four rows, the screens they lead to, and the gold it shows.
 * Each row is decided directly, the manager is given frames to open the screen as the second menu,
 * and the back button returns to the top. The gold is changed while the top waits, so the label
 * can only be right if it is read again on return.
 */
#include "Corvane/KeyShop/Top/Main.h"

#include "Corvane/KeyShop/Buy/Item.h"
#include "Corvane/KeyShop/Create/Main.h"
#include "Corvane/KeyShop/Restore/Main.h"
#include "Corvane/KeyShop/Sell/Main.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "KeyShopFixture.h"

namespace {

using Corvane::KeyShop::Top::Main;

// Any colour other than white counts as grey; the exact shade is not checked.
bool gray(const Corvane::Menu::List::Item::Basic& row) {
  return Tovix2dEx::child(*row.getRootNode(), "lab_list_details").getColor() != tovix2d::Color3B::WHITE;
}

TEST_F(KeyShopTest, TopRowsOpenTheirScreensGreyedWithoutEquipmentAndReadTheGoldOnReturn) {
  SynGame_SetGold(1234);
  // The greying depends on having no equipment, so this has to hold before the screen is made.
  ASSERT_EQ(SynGame_GetEquipNum(), 0);
  Main& shop = push(Main::create());
  EXPECT_EQ(label(shop, "node_win_down", "lab_index"), "1234");
  EXPECT_EQ(label(shop, "prefab_header", "lab_index01"), Corvane::Ui::Utils::message(21, 0, 0));
  Corvane::Menu::Choice::Main& choice = *shop.getChoice();
  ASSERT_EQ(choice.getItems().size(), 4u);
  const char* const titles[] = {"Make a key", "Buy key blanks", "Restore a key", "Sell a key"};
  for (unsigned i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(gray(*choice.getItems()[i])) << "no equipment greys the rows";
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*choice.getItems()[i]->getRootNode(), "lab_list_details").getString(),
              titles[i]);
  }

  struct Case {
    unsigned row;
    // The lambdas capture nothing and so convert to plain function pointers. Each one tells by
    // dynamic_cast whether the opened menu is the row's own screen.
    bool (*opened)(Corvane::Menu::Base*);
  };
  const Case cases[] = {
      {0, [](Corvane::Menu::Base* m) { return dynamic_cast<Corvane::KeyShop::Create::Main*>(m) != nullptr; }},
      {1, [](Corvane::Menu::Base* m) { return dynamic_cast<Corvane::KeyShop::Buy::Item*>(m) != nullptr; }},
      {2, [](Corvane::Menu::Base* m) { return dynamic_cast<Corvane::KeyShop::Restore::Main*>(m) != nullptr; }},
      {3, [](Corvane::Menu::Base* m) { return dynamic_cast<Corvane::KeyShop::Sell::Main*>(m) != nullptr; }},
  };
  int gold = 1234;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    choice.select(c.row, true);
    choice.getItems()[c.row]->decideRequest();
    settle();
    ASSERT_EQ(manager->getMenuCount(), 2);
    EXPECT_TRUE(c.opened(manager->getMenu(1)));
    EXPECT_FALSE(shop.isEnable()) << "the top waits";
    // A new amount each round, 2234, 3234, 4234 and 5234, so a label left over from an earlier
    // round cannot match.
    gold += 1000;
    SynGame_SetGold(gold);
    auto* screen = dynamic_cast<Corvane::Menu::WindowBase*>(manager->getMenu(1));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getBackButton(), nullptr) << "the screen gets the back button";
    screen->getBackButton()->onKeyBack();
    step(60);
    ASSERT_EQ(manager->getMenuCount(), 1);
    EXPECT_TRUE(shop.isEnable());
    EXPECT_TRUE(gray(*choice.getItems()[c.row])) << "still greyed after the return";
    EXPECT_EQ(label(shop, "node_win_down", "lab_index"), std::to_string(gold)) << "read again on return";
  }
}

TEST_F(KeyShopTest, TopIgnoresADecideWhileDisabledAndShowsTheTopGold) {
  // Far above 999999, the most that the label may show.
  SynGame_SetGold(5000000);
  SynGame_AddEquip(7, 0, false);
  Main& shop = push(Main::create());
  EXPECT_EQ(label(shop, "node_win_down", "lab_index"), "999999");
  EXPECT_FALSE(gray(*shop.getChoice()->getItems()[0])) << "with equipment the rows are plain";
  // The row is told to decide by a direct call, without a touch, so it is the disabled state that
  // must keep the screen from opening. The frames in settle() give a wrongly opened menu time to
  // appear.
  shop.enable(false);
  shop.getChoice()->select(3, true);
  shop.getChoice()->getItems()[3]->decideRequest();
  settle();
  EXPECT_EQ(manager->getMenuCount(), 1);
}

}  // namespace
