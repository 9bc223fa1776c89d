/*
 * Opens the shop screens on the menu stack and follows them from the shop top through the buying
 * and selling lists to the boxes, prompts and number windows they raise. Most steps call a
 * screen's own callback, let the stack settle and then look at three things: the menu now on top,
 * the labels shown and the game data for gold, items and equipment. The callbacks are given an
 * item id, while a weapon piece is told apart by its uid, so the weapon sale needs its row
 * selected first. Expected texts are looked up by message number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/TwoColumnList/Tab.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Shop/Menu/Internal/Buy/Item.h"
#include "Corvane/Shop/Menu/Internal/Buy/Weapon.h"
#include "Corvane/Shop/Menu/Internal/Buy/WiFi.h"
#include "Corvane/Shop/Menu/Internal/Sell/Item.h"
#include "Corvane/Shop/Menu/Internal/Sell/Weapon.h"
#include "Corvane/Shop/Menu/MonsterSelect.h"
#include "Corvane/Shop/Menu/Top/Equip.h"
#include "Corvane/Shop/Menu/Top/Main.h"
#include "Corvane/Shop/Menu/Top/SellWhich.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "ShopScreenFixture.h"

namespace {

namespace Shop = Corvane::Shop::Menu;
namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using Corvane::Menu::List::DecideSingleCallbackInfo;

// Whether a party plate shows its node (lab_center: the monster cannot wear the weapon chosen).
bool aPartyPlateShows(Corvane::Shop::Menu::Internal::Base& list, const char* node) {
  // Gathers over all the plates: the callback returns false to keep the walk going, and a node
  // counts only if its plate is visible too, so an unused plate cannot give a false yes.
  bool shown = false;
  Tovix2dEx::foreachChild<Corvane::Menu::MonsterPlateAndSimpleStatus>(
      *list.getPartyWindow(), [&shown, node](Corvane::Menu::MonsterPlateAndSimpleStatus& plate) {
        shown = shown || (plate.isVisible() && Tovix2dEx::child(plate, node).isVisible());
        return false;
      });
  return shown;
}

// The texts of every label under a node, in tree order.
std::vector<std::string> labelsUnder(tovix2d::Node& root) {
  std::vector<std::string> out;
  Tovix2dEx::foreachChild<tovix2d::Label>(root, [&out](tovix2d::Label& l) {
    out.push_back(l.getString());
    return false;
  });
  return out;
}
bool holds(const std::vector<std::string>& texts, const std::string& text) {
  // The whole string must match; a label that merely contains the text does not count.
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Looks the text up by number in the shop's message group, so a check ties a label to its message
// and not to a wording.
std::string shopText(int n) { return Corvane::Ui::Utils::message(4, 42, static_cast<unsigned short>(n)); }

// --- the shop top and its small menus ---

TEST_F(ShopScreenTest, TopIsTitledByItsTypeAndItsBuyRowOpensTheTypesList) {
  enum Opens { Items, Weapons, Online };
  struct Case {
    SHOP_ITEM_TYPE type;
    int title;
    Opens opens;
  };
  const Case cases[] = {
      {SHOP_TYPE_ITEM_MAA, 32, Items},   {SHOP_TYPE_WEAPON_MAA, 33, Weapons},
      {static_cast<SHOP_ITEM_TYPE>(6), 39, Weapons}, {static_cast<SHOP_ITEM_TYPE>(7), 38, Items},
      {SHOP_TYPE_WIFI, 63, Online},      {static_cast<SHOP_ITEM_TYPE>(33), 64, Items},
      {SHOP_TYPE_ITEM_W, 65, Items},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The test keeps its own reference beside the one given to the stack, so the pointer stays
    // valid however the stack changes.
    tovix2d::RefPtr<Shop::Top::Main> shop = Shop::Top::Main::create(c.type);
    push(tovix2d::RefPtr<Corvane::Menu::Base>(shop.get()));
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*shop, "prefab_header", "lab_index01").getString(), shopText(c.title));
    EXPECT_FALSE(Tovix2dEx::child(*shop, "spr_win_left").isVisible()) << "the top has no left caption";
    // Row 0 is the buy row and row 1 the sell row in these tests.
    shop->onDecided(DecideSingleCallbackInfo{0});
    settle();
    switch (c.opens) {
      case Items: EXPECT_NE(top<Shop::Internal::Buy::Item>(), nullptr); break;
      case Weapons: EXPECT_NE(top<Shop::Internal::Buy::Weapon>(), nullptr); break;
      case Online: EXPECT_NE(top<Shop::Internal::Buy::WiFi>(), nullptr); break;
    }
    // The list lies above the shop top, so it has to leave first; then the top goes too, and the
    // next type starts without this one's screens.
    manager->getMenu(manager->getMenuCount() - 1)->setBackProc();
    settle();
    shop->setBackProc();
    settle();
  }
}

TEST_F(ShopScreenTest, SellRowIsGreyAndRefusesUntilSomethingSellableIsHeld) {
  SynGame_AddItem(kBait, 3);  // held, but not sellable
  tovix2d::RefPtr<Shop::Top::Main> shop = Shop::Top::Main::create(SHOP_TYPE_ITEM_MAA);
  push(tovix2d::RefPtr<Corvane::Menu::Base>(shop.get()));
  // Holding something is not enough: the bait's sellable flag is 0, so the sell row stays grey.
  EXPECT_TRUE(shop->isGrayOut(1));
  EXPECT_FALSE(shop->isGrayOut(0));
  shop->onDecided(DecideSingleCallbackInfo{1});
  // A refusal opens a box and pushes no menu, so one step is enough before the box is read.
  step();
  EXPECT_EQ(boxLabel("lab_text"), shopText(2));
  closeBox();
  EXPECT_EQ(top<Shop::Top::Main>(), shop.get()) << "nothing opened";

  // A purchase in the item list makes the row usable once the top shows again.
  SynGame_SetGold(100);
  shop->onDecided(DecideSingleCallbackInfo{0});
  settle();
  Shop::Internal::Buy::Item* list = top<Shop::Internal::Buy::Item>();
  ASSERT_NE(list, nullptr);
  // Buys directly, without the number window: one herb at 10 gold takes 100 down to the 90 checked
  // below. The herb is sellable, which is what frees the sell row.
  list->execBuy(1, kHerb);
  list->setBackProc();
  settle();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*shop, "node_win_down", "lab_index").getString(), "90")
      << "the top's gold follows the purchase";
  EXPECT_FALSE(shop->isGrayOut(1));
  shop->onDecided(DecideSingleCallbackInfo{1});
  settle();
  EXPECT_NE(top<Shop::Top::SellWhich>(), nullptr);
}

TEST_F(ShopScreenTest, SellChoiceOpensTheWeaponOrTheItemList) {
  // Pushed by itself, so the grey check of the shop top plays no part here; row 0 leads to weapons
  // and row 1 to items.
  tovix2d::RefPtr<Shop::Top::SellWhich> which = Shop::Top::SellWhich::create(SHOP_TYPE_ITEM_MAA);
  push(tovix2d::RefPtr<Corvane::Menu::Base>(which.get()));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*which, "spr_win_left", "lab_index").getString(), shopText(1));
  which->onDecided(DecideSingleCallbackInfo{0});
  settle();
  EXPECT_NE(top<Shop::Internal::Sell::Weapon>(), nullptr);
  top<Shop::Internal::Sell::Weapon>()->setBackProc();
  settle();
  which->onDecided(DecideSingleCallbackInfo{1});
  settle();
  EXPECT_NE(top<Shop::Internal::Sell::Item>(), nullptr);
}

// --- buying ---

TEST_F(ShopScreenTest, ItemListShowsTheStoreAndBuysWhatTheNumberWindowOffers) {
  SynGame_SetGold(95);
  // Two limits are set up at once: 95 gold and 15 of the 20 pebbles that may be carried.
  SynGame_AddItem(kPebble, 15);
  tovix2d::RefPtr<Shop::Internal::Buy::Item> list = Shop::Internal::Buy::Item::create(SHOP_TYPE_ITEM_MAA);
  push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
  // The bait is on sale although it cannot be sold back; the sellable flag does not filter the
  // store.
  EXPECT_EQ(goods(*list), (std::vector<int>{1, 2, 5, 9})) << "the store's goods at rank 0";
  EXPECT_EQ(gold(*list), "95");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*list, "spr_win_left", "lab_index").getString(), shopText(0));
  EXPECT_TRUE(list->getPartyWindow()->isVisible());
  EXPECT_TRUE(decidesByItsButton(*list)) << "the description's button buys";

  struct Case {
    int item;
    int max;
  };
  // Gold for 9 herbs; room for 5 pebbles (their own maximum is 20).
  for (const Case& c : {Case{kHerb, 9}, Case{kPebble, 5}}) {
    SCOPED_TRACE(c.item);
    selectRow(*list, static_cast<unsigned>(c.item));
    ASSERT_TRUE(list->getList()->getDescription().isVisible());
    list->decideCallback(TwoColumnList::DecideCallbackInfo{c.item, 0});
    step(30);
    ASSERT_TRUE(list->getNumericalWindow()->isVisible());
    EXPECT_EQ(list->getNumericalWindow()->getData().max, c.max);
    list->getNumericalWindow()->close();
    step(30);
    EXPECT_FALSE(list->getNumericalWindow()->isVisible()) << "cancelled";
    EXPECT_FALSE(list->getList()->getDescription().isVisible()) << "the description went with the window";
    // A real tap, where selectRow would set the selection directly and pass even if the list still
    // ignored touches.
    tapRow(*list, static_cast<unsigned>(c.item));
    EXPECT_TRUE(list->getList()->getDescription().isVisible()) << "the list takes taps again";
  }
  EXPECT_EQ(SynGame_GetGold(), 95) << "cancelling buys nothing";

  // 5 × 3 = 15 gold, so 95 falls to 80 and the pebbles rise from 15 to 20.
  list->execBuy(5, kPebble);
  list->refreshStatus();
  EXPECT_EQ(SynGame_GetItemNum(kPebble), 20);
  EXPECT_EQ(gold(*list), "80") << "the gold label shows the new gold at once";
  // Buying items reserves an auto-save; buying a weapon from the weapon list does not, as a later
  // test checks.
  EXPECT_TRUE(StaticInstance::mFieldMain->isReserveAutoSaveContinue());
  EXPECT_FALSE(canUse(*list, kPebble)) << "at its own maximum";
}

TEST_F(ShopScreenTest, UnbuyableRowsTellWhy) {
  struct Case {
    const char* what;
    int item;
    int gold;
    int held;
    int equipment;
    std::vector<int> texts;
  };
  // Where two reasons hold at once, the expected text is the one for short gold (7) and not the
  // one for lack of room (6). The tonic case is a single coin short, 24 against 25.
  const Case cases[] = {
      {"short gold", kTonic, 24, 0, 0, {7}},
      {"999 held", kHerb, 1000, 999, 0, {6}},
      {"short gold, 999 held", kHerb, 0, 999, 0, {7}},
      {"100 pieces of equipment", kSword, 1000, 0, 100, {6}},
      {"short gold, 100 pieces of equipment", kSword, 10, 0, 100, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SynGame_SetGold(c.gold);
    // AddItem changes the count by a difference, so what an earlier case left is taken away first:
    // the third case finds 999 herbs, drops to 0 and goes back to 999. Equipment is only topped
    // up, so the last case reuses the 100 pieces of the one before.
    SynGame_AddItem(c.item, -999);
    SynGame_AddItem(c.item, static_cast<short>(c.held));
    while (SynGame_GetEquipNum() < c.equipment) SynGame_AddEquip(kSpear, 0, false);
    tovix2d::RefPtr<Shop::Internal::Base> list;
    if (c.equipment > 0) {
      // The temporary returned by create lives until the end of the statement, long enough for the
      // base-typed pointer to take its own reference.
      list = tovix2d::RefPtr<Shop::Internal::Base>(Shop::Internal::Buy::Weapon::create(SHOP_TYPE_WEAPON_MAA).get());
    } else {
      list = tovix2d::RefPtr<Shop::Internal::Base>(Shop::Internal::Buy::Item::create(SHOP_TYPE_ITEM_MAA).get());
    }
    push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
    EXPECT_FALSE(canUse(*list, c.item));
    // Called by hand, because a row that cannot be used goes to this callback and not to
    // decideCallback.
    list->decideCannotUseCallback(TwoColumnList::DecideCallbackInfo{c.item, 0});
    step();
    for (int text : c.texts) {
      EXPECT_EQ(boxLabel("lab_text"), shopText(text));
      closeBox();
    }
    // The loop has closed each expected box; another one still open would mean that a second
    // reason was given as well.
    EXPECT_EQ(box(), nullptr) << "one box only";
    EXPECT_EQ(SynGame_GetGold(), c.gold);
    list->setBackProc();
    settle();
  }
}

TEST_F(ShopScreenTest, WeaponBoughtWithoutEquippingIsPaidOnceAndTheListReturns) {
  SynGame_SetGold(1000);
  tovix2d::RefPtr<Shop::Internal::Buy::Weapon> list = Shop::Internal::Buy::Weapon::create(SHOP_TYPE_WEAPON_MAA);
  push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
  EXPECT_EQ(goods(*list), (std::vector<int>{kSword, kSpear}));
  list->decideCallback(TwoColumnList::DecideCallbackInfo{kSword, 0});
  settle();
  Shop::Top::Equip* prompt = top<Shop::Top::Equip>();
  ASSERT_NE(prompt, nullptr);
  // A second decision while the prompt is open must not stack another prompt, or the weapon could
  // be paid for twice.
  list->decideCallback(TwoColumnList::DecideCallbackInfo{kSword, 0});
  settle();
  EXPECT_EQ(top<Shop::Top::Equip>(), prompt) << "one prompt at a time";

  // Row 1 buys without equipping; row 0 would go on to the choice of a monster.
  prompt->onDecided(DecideSingleCallbackInfo{1});
  step();
  EXPECT_EQ(boxLabel("lab_index"), shopText(73));
  EXPECT_EQ(boxLabel("lab_text"), "You bought " + Corvane::Ui::Utils::getItemName(kSword) + ".");
  // 1000 - 300 = 700, taken once although the row was decided twice.
  EXPECT_EQ(SynGame_GetGold(), 700);
  EXPECT_EQ(SynGame_GetEquipNum(kSword), 1);
  EXPECT_FALSE(StaticInstance::mFieldMain->isReserveAutoSaveContinue()) << "a weapon reserves no save";
  closeBox();
  // Closing the box has also removed the prompt, so the list is on top again without a back step.
  EXPECT_EQ(top<Shop::Internal::Buy::Weapon>(), list.get());
  EXPECT_EQ(gold(*list), "700");
  tapRow(*list, kSpear);
  EXPECT_TRUE(list->getList()->getDescription().isVisible()) << "the list takes taps again";
}

TEST_F(ShopScreenTest, WeaponBoughtForAMonsterLeavesItsOldOneUnwornAndReturnsToTheList) {
  SynGame_SetGold(1000);
  MONSTER_INFO& monster = member(0, 11);  // kind 1 wears swords only
  const std::vector<unsigned char> name = Corvane::Ui::Utils::utf8toMes("Rex");
  // The name field is cleared first so that nothing of a longer earlier name follows the three
  // letters; the box text below is compared as a whole.
  std::fill(std::begin(monster.name), std::end(monster.name), 0);
  std::copy(name.begin(), name.end(), monster.name);
  // The monster already wears a sword of the same item id as the one to be bought, so only the
  // uids can show which piece it wears afterwards.
  const unsigned old = SynGame_AddEquip(kSword, 0, false);
  SynGame_SetEquip(monster.uid, old);
  tovix2d::RefPtr<Shop::Internal::Buy::Weapon> list = Shop::Internal::Buy::Weapon::create(SHOP_TYPE_WEAPON_MAA);
  push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
  selectRow(*list, kSpear);
  EXPECT_TRUE(aPartyPlateShows(*list, "lab_center")) << "the party marks who cannot wear the spear";
  // Item 0 stands for no row chosen, and the marks must go with the description.
  list->getList()->updateDescription(0);
  EXPECT_FALSE(aPartyPlateShows(*list, "lab_center")) << "no goods chosen, no marks";

  list->decideCallback(TwoColumnList::DecideCallbackInfo{kSpear, 0});
  settle();
  top<Shop::Top::Equip>()->onDecided(DecideSingleCallbackInfo{0});
  settle();
  Shop::MonsterSelect* spearChoice = top<Shop::MonsterSelect>();
  ASSERT_NE(spearChoice, nullptr);
  EXPECT_FALSE(spearChoice->canSelectIcon(monster.uid)) << "cannot wear a spear";
  // Two screens lie above the list, the monster choice and the prompt, and each is left by its own
  // back step. Nothing has been paid up to this point.
  spearChoice->setBackProc();
  settle();
  top<Shop::Top::Equip>()->setBackProc();
  settle();
  EXPECT_EQ(SynGame_GetGold(), 1000) << "leaving the choice buys nothing";

  // The same route again with the sword, which this monster can wear.
  list->decideCallback(TwoColumnList::DecideCallbackInfo{kSword, 0});
  settle();
  Shop::Top::Equip* prompt = top<Shop::Top::Equip>();
  ASSERT_NE(prompt, nullptr);
  struct Row {
    unsigned row;
    int text;
  };
  for (const Row& r : {Row{0, 15}, Row{1, 16}}) {
    // The rows are held by a general type, so the cast also proves that each is the basic kind
    // with a title label.
    auto* item = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(prompt->getChoice()->getItems()[r.row].get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTitleLabel()->getString(), shopText(r.text)) << "row " << r.row;
  }
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*prompt, "prefab_header", "lab_index01").getString(), shopText(72));
  prompt->onDecided(DecideSingleCallbackInfo{0});
  settle();
  Shop::MonsterSelect* choice = top<Shop::MonsterSelect>();
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(holds(labelsUnder(Tovix2dEx::child(*choice, "node_header")), Corvane::Ui::Utils::message(4, 40, 0)));
  EXPECT_TRUE(holds(labelsUnder(*choice), Corvane::Ui::Utils::message(4, 41, 15)));
  ASSERT_TRUE(choice->canSelectIcon(monster.uid));
  // Choosing the monster is what completes the deal: it pays, adds the piece and puts it on, all
  // before the box appears.
  choice->selectCallback(Corvane::Menu::MonsterSelect::SelectCallbackInfo{monster.uid});
  step();
  EXPECT_EQ(boxLabel("lab_index"), shopText(73));
  EXPECT_EQ(boxLabel("lab_text"), "Rex is now equipped with " + Corvane::Ui::Utils::getItemName(kSword) + ".");
  EXPECT_EQ(SynGame_GetGold(), 700);
  // The old sword and the new one: the exchange neither sells nor drops the old piece.
  EXPECT_EQ(SynGame_GetEquipNum(kSword), 2);
  const unsigned worn = SynGame_GetMonsterInfo(monster.uid)->prm.equip_info.uid;
  EXPECT_NE(worn, old);
  // The link is kept on both sides, the monster's equipment uid and the piece's user, so both are
  // checked, and the old piece must no longer name a user.
  EXPECT_EQ(SynGame_GetEquipUsed(worn), monster.uid);
  EXPECT_EQ(SynGame_GetEquipUsed(old), 0u) << "the old weapon stays, unworn";
  ASSERT_NE(SynGame_GetEquipInfo(old), nullptr);
  closeBox();
  // One closed box takes away the monster choice and the prompt together; leaving either on the
  // stack would show here.
  EXPECT_EQ(top<Shop::Internal::Buy::Weapon>(), list.get()) << "straight back to the weapon list";
}

TEST_F(ShopScreenTest, OnlineShopRoomForWeaponsIsTheFreeEquipmentPlaces) {
  // 999999 / 300 pays for 3333 swords, so gold cannot be the limit.
  SynGame_SetGold(999999);
  while (SynGame_GetEquipNum() < 97) SynGame_AddEquip(kSpear, 0, false);
  tovix2d::RefPtr<Shop::Internal::Buy::WiFi> list = Shop::Internal::Buy::WiFi::create(SHOP_TYPE_WIFI);
  push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
  list->decideCallback(TwoColumnList::DecideCallbackInfo{kSword, 0});
  step(30);
  // Equipment stops at 100 pieces of all kinds together, so 100 - 97 leaves 3. The sword's own
  // stack limit of 1 does not hold the window down, since each piece takes its own place.
  EXPECT_EQ(list->getNumericalWindow()->getData().max, 3);
  // The return value is the number bought. The filler pieces are spears, so the sword count below
  // holds only the new ones.
  EXPECT_EQ(list->execBuy(3, kSword), 3);
  EXPECT_EQ(SynGame_GetEquipNum(kSword), 3) << "separate pieces";
}

// The tab icons of a list in their slots' order.
std::vector<TwoColumnList::Tab::eIcon> tabIcons(Corvane::Shop::Menu::Internal::Base& list) {
  std::vector<TwoColumnList::Tab::eIcon> out;
  tovix2d::Node& select = Tovix2dEx::child(*list.getList(), "node_pnl_select");
  // Walks the slots by their numbered names, 01 to 08. A missing slot is skipped, and a slot
  // without a tab adds nothing, so the result has no gaps and can be compared with a plain list.
  for (int i = 1; i <= 8; ++i) {
    tovix2d::Node* slot = Tovix2dEx::findChild(select, String::format("node_pnl_%02d", i));
    if (slot == nullptr) continue;
    for (tovix2d::Node* c : slot->getChildren()) {
      if (auto* tab = dynamic_cast<TwoColumnList::Tab*>(c)) out.push_back(tab->getIcon());
    }
  }
  return out;
}

TEST_F(ShopScreenTest, BuyingListsShowTheirTabsEmptyTextAndPartyPlates) {
  using Tab = TwoColumnList::Tab;
  enum Screen { Items, Weapons, Online };
  struct Case {
    const char* what;
    Screen screen;
    // Adds the stone tab between meat and other, and only in the online shop: the item list runs
    // with the flag on and still shows no stone tab.
    bool stoneFlag;
    std::vector<Tab::eIcon> tabs;
    int noItemText;
    int plate;
  };
  const Case cases[] = {
      {"items", Items, true,
       {Tab::ItemAll, Tab::ItemRecovery, Tab::ItemField, Tab::ItemBattle, Tab::ItemMeat, Tab::ItemOther}, 87, 12},
      {"weapons", Weapons, false,
       {Tab::WeaponAll, Tab::WeaponSword, Tab::WeaponSpear, Tab::WeaponAx, Tab::WeaponHammer, Tab::WeaponWhip,
        Tab::WeaponClaw, Tab::WeaponWand},
       88, 11},
      {"online, stones closed", Online, false,
       {Tab::ItemAll, Tab::ItemRecovery, Tab::ItemField, Tab::ItemBattle, Tab::ItemMeat, Tab::ItemOther, Tab::WeaponAx},
       89, 12},
      {"online, stones open", Online, true,
       {Tab::ItemAll, Tab::ItemRecovery, Tab::ItemField, Tab::ItemBattle, Tab::ItemMeat, Tab::ItemStone, Tab::ItemOther,
        Tab::WeaponAx},
       89, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written for each case, 0 as well as 1, since the first case turns the flag on and the next
    // two need it off.
    SynGame_SetEvtBitFlg(ShopWiFiMenuAdapter::kKind7OpenFlag, c.stoneFlag ? 1 : 0);
    tovix2d::RefPtr<Shop::Internal::Base> list;
    switch (c.screen) {
      case Items: list = tovix2d::RefPtr<Shop::Internal::Base>(Shop::Internal::Buy::Item::create(SHOP_TYPE_ITEM_MAA).get()); break;
      case Weapons:
        list = tovix2d::RefPtr<Shop::Internal::Base>(Shop::Internal::Buy::Weapon::create(SHOP_TYPE_WEAPON_MAA).get());
        break;
      case Online: list = tovix2d::RefPtr<Shop::Internal::Base>(Shop::Internal::Buy::WiFi::create(SHOP_TYPE_WIFI).get()); break;
    }
    push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
    EXPECT_EQ(tabIcons(*list), c.tabs);
    // Only the label's text is compared, not whether it is showing, so the list need not be empty.
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*list->getList(), "lab_no_item").getString(), shopText(c.noItemText));
    EXPECT_EQ(list->getMonsterPlateType(), c.plate);
    list->setBackProc();
    settle();
  }
  // The last case leaves the flag at 1, so it is put back.
  SynGame_SetEvtBitFlg(ShopWiFiMenuAdapter::kKind7OpenFlag, 0);
}

// Each weapon tab shows its own kind: the sword and the spear of the store each under theirs.
TEST_F(ShopScreenTest, WeaponTabsFilterTheStoreByKind) {
  using Tab = TwoColumnList::Tab;
  tovix2d::RefPtr<Shop::Internal::Buy::Weapon> list = Shop::Internal::Buy::Weapon::create(SHOP_TYPE_WEAPON_MAA);
  push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
  struct Case {
    Tab::eIcon tab;
    std::vector<int> goods;
  };
  // The store has no axe, so that tab must come up empty. Going back to the full tab last shows
  // that filtering hides goods without losing them.
  const Case cases[] = {{Tab::WeaponSword, {kSword}}, {Tab::WeaponSpear, {kSpear}}, {Tab::WeaponAx, {}},
                        {Tab::WeaponAll, {kSword, kSpear}}};
  for (const Case& c : cases) {
    list->getList()->selectTab(c.tab);
    step();
    EXPECT_EQ(goods(*list), c.goods) << c.tab;
  }
}

// The number window names the goods and prices them at this shop's unit price; the online
// shop names a weapon as a weapon.
TEST_F(ShopScreenTest, NumberWindowNamesAndPricesTheGoods) {
  // Enough gold that every row can be bought and the number window opens.
  SynGame_SetGold(999999);
  struct Case {
    const char* what;
    bool online;
    int item;
    int price;
    bool weaponIcon;
  };
  const Case cases[] = {{"item", false, kTonic, 25, false},
                        {"online item", true, kHerb, 10, false},
                        {"online weapon", true, kSword, 300, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tovix2d::RefPtr<Shop::Internal::Base> list =
        c.online ? tovix2d::RefPtr<Shop::Internal::Base>(Shop::Internal::Buy::WiFi::create(SHOP_TYPE_WIFI).get())
                 : tovix2d::RefPtr<Shop::Internal::Base>(Shop::Internal::Buy::Item::create(SHOP_TYPE_ITEM_MAA).get());
    push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
    // Starts the count afresh, so only the sound of this one decision is heard; it is counted
    // before any step has run.
    soundkit::freshSoundPlayer();
    list->decideCallback(TwoColumnList::DecideCallbackInfo{c.item, 0});
    EXPECT_EQ(sounds(Corvane::Menu::Se::Decide), 1);
    step(30);
    ASSERT_TRUE(list->getNumericalWindow()->isVisible());
    const Corvane::Menu::NumericalSelectWindow::Data& data = list->getNumericalWindow()->getData();
    EXPECT_EQ(data.min, 1);
    EXPECT_EQ(data.value, 1);
    // In the buying lists this field carries the unit price, not a total.
    EXPECT_EQ(data.extra, c.price);
    EXPECT_TRUE(holds(labelsUnder(*list->getNumericalWindow()), Corvane::Ui::Utils::getItemName(c.item)));
    tovix2d::RefPtr<tovix2d::Sprite> weapon(tovix2d::Sprite::create());
    // Loads the weapon icon for each case, the plain items too. The herb and the sword share
    // category1 0, so they get the same picture here, and the online shop must show it for the
    // sword alone.
    Corvane::Ui::Utils::changeSprite(*weapon, Corvane::Menu::Utils::getWeaponIconPath(Item_GetCategory1(c.item)));
    // Without this check two missing frames would compare as equal and pass.
    ASSERT_NE(weapon->getSpriteFrame(), nullptr);
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(*list->getNumericalWindow(), "node_mini_header02", "spr_icon_item");
    EXPECT_EQ(icon.getSpriteFrame() == weapon->getSpriteFrame(), c.weaponIcon);
    list->getNumericalWindow()->close();
    step(30);
    list->setBackProc();
    settle();
  }
}

// --- selling ---

TEST_F(ShopScreenTest, ItemListSellsUpToTheWholeCountAndTheLastPieceLeavesTheList) {
  SynGame_AddItem(kHerb, 6);
  SynGame_AddItem(kBait, 2);
  tovix2d::RefPtr<Shop::Internal::Sell::Item> list = Shop::Internal::Sell::Item::create(SHOP_TYPE_ITEM_MAA);
  push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
  // The selling list shows all that is held, the bait included; what cannot be sold is refused
  // when decided, not hidden.
  EXPECT_EQ(goods(*list), (std::vector<int>{kHerb, kBait}));
  EXPECT_TRUE(decidesByItsButton(*list)) << "the description's button sells";
  EXPECT_FALSE(canUse(*list, kBait));
  list->decideCannotUseCallback(TwoColumnList::DecideCallbackInfo{kBait, 0});
  step();
  EXPECT_EQ(boxLabel("lab_text"), shopText(4));
  closeBox();

  list->decideCallback(TwoColumnList::DecideCallbackInfo{kHerb, 0});
  step(30);
  EXPECT_EQ(list->getNumericalWindow()->getData().max, 6);
  // The sale price of 4, where the buying lists give the purchase price of 10 for the same herb.
  EXPECT_EQ(list->getNumericalWindow()->getData().extra, 4);
  list->getNumericalWindow()->close();
  step(30);
  // 6 × 4 = 24 gold. The labels and rows are read after refreshStatus, which brings the screen in
  // line with the data.
  list->execSell(6, kHerb);
  list->refreshStatus();
  EXPECT_EQ(gold(*list), "24");
  EXPECT_EQ(goods(*list), (std::vector<int>{kBait}));
}

TEST_F(ShopScreenTest, WeaponListShowsThePlateAndAsksBeforeSellingAWornPiece) {
  MONSTER_INFO& monster = member(0, 11);
  // Two pieces of one item id, apart only in uid and wearer; all that follows depends on the list
  // keeping them apart.
  const unsigned loose = SynGame_AddEquip(kSword, 0, false);
  const unsigned worn = SynGame_AddEquip(kSword, 0, false);
  SynGame_SetEquip(monster.uid, worn);
  tovix2d::RefPtr<Shop::Internal::Sell::Weapon> list = Shop::Internal::Sell::Weapon::create(SHOP_TYPE_WEAPON_MAA);
  push(tovix2d::RefPtr<Corvane::Menu::Base>(list.get()));
  EXPECT_FALSE(list->getPartyWindow()->isVisible()) << "weapon details instead of the party";
  selectRow(*list, loose);
  EXPECT_TRUE(list->getWeaponPlate()->isVisible());
  // Clears the choice, so the row has to be selected again before the plate can be tested along
  // with the number window.
  list->getList()->updateDescription(0);  // the description closes with no row chosen
  EXPECT_FALSE(list->getWeaponPlate()->isVisible());
  selectRow(*list, loose);
  ASSERT_TRUE(list->getWeaponPlate()->isVisible());

  // The callback names only the sword's id, which both pieces share. The row selected before it
  // decides which piece is meant: the loose one opens the number window, the worn one a question.
  list->decideCallback(TwoColumnList::DecideCallbackInfo{kSword, 0});
  step(30);
  EXPECT_EQ(list->getNumericalWindow()->getData().max, 1) << "a loose piece";
  list->getNumericalWindow()->close();
  step(30);
  EXPECT_FALSE(list->getWeaponPlate()->isVisible()) << "the plate goes with the number window";

  selectRow(*list, worn);
  struct Case {
    const char* button;
    int gold;
    unsigned wearer;
  };
  // No comes first because Yes destroys the piece. After No the gold is still 0 and the monster
  // armed; after Yes the sale pays 120 and takes the weapon off.
  for (const Case& c : {Case{"node_btn_no", 0, monster.uid}, Case{"node_btn_yes", 120, 0}}) {
    SCOPED_TRACE(c.button);
    list->decideCallback(TwoColumnList::DecideCallbackInfo{kSword, 0});
    step();
    EXPECT_FALSE(list->getNumericalWindow()->isVisible()) << "no number window";
    EXPECT_EQ(boxLabel("lab_text"), shopText(8)) << "names the wearer";
    soundkit::freshSoundPlayer();
    answerBox(c.button);
    EXPECT_EQ(sounds(Corvane::Menu::Se::Decide) + sounds(Corvane::Menu::Se::Cancel), 0) << "the box's buttons are silent";
    // The coin sound belongs to the payment, so it is heard once after Yes and not at all after
    // No.
    EXPECT_EQ(sounds(Corvane::Menu::Se::MoneyClink), c.gold != 0 ? 1 : 0);
    EXPECT_EQ(SynGame_GetGold(), c.gold);
    // Compares only whether something is worn; the two lines after the loop settle which piece
    // went.
    EXPECT_EQ(SynGame_GetMonsterInfo(monster.uid)->prm.equip_info.uid != 0, c.wearer != 0);
  }
  EXPECT_EQ(SynGame_GetEquipInfo(worn), nullptr) << "that piece is gone";
  EXPECT_NE(SynGame_GetEquipInfo(loose), nullptr) << "the other stays";
  EXPECT_EQ(gold(*list), "120");
}

}  // namespace
