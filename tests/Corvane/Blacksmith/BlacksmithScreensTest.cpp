/*
 * Plays through the blacksmith's screens as a player would: top menu, weapon list, effect list,
 * material window and back. Screens are pushed on the shop fixture's manager, decided through
 * their callbacks, and then stepped until the next screen or box is up, so checks come after
 * step() or settle(). The screens share the save data, the stage flags and the effect table, which
 * a test must set before it opens the forge. Results are read both from the labels on screen and
 * from the save data behind them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Corvane/Blacksmith/Menu/Internal/Forge/Effect/Material/Confirm.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/Effect/Select.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/Effect/WeaponWindow.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/EffectRules.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/Main.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/Select.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"
#include "Corvane/Blacksmith/Menu/Top/Main.h"
#include "Corvane/Field/Menu/Equip/MonsterSelect.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Shop/ShopScreenFixture.h"
#include "GameData/EquipEffect.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "romgen/EquipEffectDataTblWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "romgen/ItemTblWriter.h"
#include "Battle/ItemTbl.h"

namespace {

namespace Forge = Corvane::Blacksmith::Menu::Internal::Forge;
using Corvane::Blacksmith::Menu::Top::Main;
using Corvane::Menu::List::DecideSingleCallbackInfo;
using Forge::Effect::Material::Confirm;

// Expected texts come from the message table by number, so a check here follows the wording of the
// table instead of repeating it.
std::string smithText(int n) { return Corvane::Ui::Utils::message(4, 41, static_cast<unsigned short>(n)); }

// Effects 3 (2 ore, stages 0-2), 5 (1 gem, stage 1 on) and 9 (1 ore, stage 0 only).
class BlacksmithScreenTest : public ShopScreenTest {
protected:
  // The table's bytes live in a member because EquipEffect_SetData gets a bare pointer: a local
  // vector would be gone before the test body runs.
  void SetUp() override {
    ShopScreenTest::SetUp();
    romgen::EquipEffectDataTblWriter w;
    w.set(3, row(kOre, 2, 0x07, 20));
    w.set(5, row(kGem, 1, 0x06, 10));
    w.set(9, row(kOre, 1, 0x01, 30));
    m_effects = w.bytes();
    EquipEffect_SetData(m_effects.data());
  }
  // Fills the first material slot and leaves the others at the row's defaults. Bit n of the mask
  // offers the effect at stage n, so 0x06 means stages 1 and 2, and a lower kindSort puts the
  // effect higher in the list.
  static romgen::EquipEffectRow row(unsigned material, unsigned count, unsigned mask, unsigned kindSort) {
    romgen::EquipEffectRow r;
    r.material[0] = material;
    r.materialNum[0] = count;
    r.stageMask = mask;
    r.kindSort = kindSort;
    return r;
  }
  // The grade is also the number of effect slots: grade 0 can take no effect, and grade 2 is full
  // after two forges.
  static unsigned weapon(int grade) {
    const unsigned uid = SynGame_AddEquip(kSword, grade, false);
    return uid;
  }
  Forge::Select& openWeaponList() {
    push(tovix2d::RefPtr<Corvane::Menu::Base>(Forge::Select::create().get()));
    Forge::Select* list = top<Forge::Select>();
    EXPECT_NE(list, nullptr);
    return *list;
  }
  // Select the row before deciding: the callback info names the item and carries no uid, so two
  // swords differ just by the row chosen. The result is null when the forge did not come up, which
  // callers assert on.
  Forge::Main* openForge(Forge::Select& list, unsigned uid) {
    selectRow(list, uid);
    list.decideCallback(Corvane::Menu::TwoColumnList::DecideCallbackInfo{kSword, 0});
    settle();
    step(30);
    return top<Forge::Main>();
  }
  // Searches the whole scene for the material window and gives null when there is none, so the
  // same helper proves both that the window opened and that it has gone.
  Confirm* material() {
    Confirm* found = nullptr;
    Tovix2dEx::foreachChild<Confirm>(*scene, [&found](Confirm& c) {
      found = &c;
      return true;
    });
    return found;
  }
  static int rowOf(Forge::Effect::Select& effects, int effect) {
    const std::vector<int>& ids = effects.getEffects();
    for (unsigned i = 0; i < ids.size(); ++i) {
      if (ids[i] == effect) return static_cast<int>(i);
    }
    // An effect that is not offered gives -1. Cast to unsigned, that would become a huge row
    // number, so forgeOnce asserts on it before the cast.
    return -1;
  }
  // Decides the effect in the list and taps the forge button; the completion box is open after.
  void forgeOnce(Forge::Main& frame, int effect) {
    const int r = rowOf(frame.getEffectList(), effect);
    // A failed ASSERT leaves just this helper, not the test that called it. That is why callers
    // wrap forgeOnce in ASSERT_NO_FATAL_FAILURE.
    ASSERT_GE(r, 0);
    frame.getEffectList().decideRow(static_cast<unsigned>(r));
    step(30);
    Confirm* window = material();
    ASSERT_NE(window, nullptr) << "the material window opened";
    window->tapForge();
    step(2);
  }

  std::vector<unsigned char> m_effects;
};

TEST_F(BlacksmithScreenTest, TopWithoutEquipmentRefusesBothRowsAndOpensThemOnceAPieceIsOwned) {
  // Both rows are tried while no equipment is owned, so this loop has to stay ahead of the
  // weapon(0) call below. The header and titles do not depend on the row and are checked on the
  // first pass alone.
  for (unsigned row : {0u, 1u}) {
    tovix2d::RefPtr<Main> smith = Main::create();
    push(tovix2d::RefPtr<Corvane::Menu::Base>(smith.get()));
    if (row == 0) {
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*smith, "prefab_header", "lab_index01").getString(), smithText(0));
      std::vector<std::string> titles;
      for (const auto& item : smith->getChoice()->getItems()) {
        auto* r = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(item.get());
        titles.push_back(r != nullptr && r->getTitleLabel() != nullptr ? r->getTitleLabel()->getString() : "?");
      }
      EXPECT_EQ(titles, (std::vector<std::string>{smithText(4), smithText(5)}));
    }
    // A fresh player starts the sound counts again, so the single Ng expected below belongs to
    // this decide and not to an earlier pass.
    soundkit::freshSoundPlayer();
    smith->onDecided(DecideSingleCallbackInfo{row});
    step();
    EXPECT_EQ(sounds(Corvane::Menu::Se::Ng), 1);
    EXPECT_EQ(boxLabel("lab_text"), smithText(10));
    closeBox();
    EXPECT_EQ(top<Main>(), smith.get()) << "nothing opened";
    smith->setBackProc();
    settle();
  }

  // Owning any piece is enough to open the rows: a grade 0 sword has no slot to forge, and is
  // refused later, in the weapon list itself.
  weapon(0);
  tovix2d::RefPtr<Main> smith = Main::create();
  push(tovix2d::RefPtr<Corvane::Menu::Base>(smith.get()));
  smith->onDecided(DecideSingleCallbackInfo{Main::Forge});
  settle();
  ASSERT_NE(top<Forge::Select>(), nullptr);
  top<Forge::Select>()->setBackProc();
  settle();
  EXPECT_EQ(top<Main>(), smith.get());
  EXPECT_TRUE(smith->isEnable()) << "enabled again on return";
  smith->onDecided(DecideSingleCallbackInfo{Main::Equip});
  settle();
  EXPECT_NE(top<Corvane::Field::Menu::Equip::MonsterSelect>(), nullptr);
}

TEST_F(BlacksmithScreenTest, WeaponListShowsThePlateAndRefusesAWeaponWithoutAFreeSlot) {
  const unsigned plain = weapon(0);
  const unsigned starred = weapon(2);
  Forge::Select& list = openWeaponList();
  EXPECT_FALSE(Tovix2dEx::child(list, "spr_win_right").isVisible()) << "the forge costs no gold";
  EXPECT_FALSE(list.getPartyWindow()->isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(list, "spr_win_left", "lab_index").getString(), smithText(4));

  selectRow(list, plain);
  EXPECT_TRUE(list.getWeaponPlate()->isVisible());
  EXPECT_TRUE(list.isRefused()) << "grade 0 has no slot";
  soundkit::freshSoundPlayer();
  // A refused weapon still runs the decide callback. The refusal shows as the Ng sound in place of
  // the Decide sound, a message box, and the list staying on top.
  list.decideCallback(Corvane::Menu::TwoColumnList::DecideCallbackInfo{kSword, 0});
  step();
  EXPECT_EQ(sounds(Corvane::Menu::Se::Ng), 1);
  EXPECT_EQ(sounds(Corvane::Menu::Se::Decide), 0);
  EXPECT_EQ(boxLabel("lab_text"), smithText(11));
  closeBox();
  EXPECT_EQ(top<Forge::Select>(), &list);

  // The same list then accepts the grade 2 sword, so the refusal did not stick to the screen.
  EXPECT_NE(openForge(list, starred), nullptr);
}

TEST_F(BlacksmithScreenTest, WeaponTabsListOneKindEachAndAnEmptyTabSaysSo) {
  using Tab = Corvane::Menu::TwoColumnList::Tab;
  const unsigned sword = weapon(0);
  const unsigned spear = SynGame_AddEquip(kSpear, 2, false);
  Forge::Select& list = openWeaponList();
  // Ids are sorted before they are compared, so the test fixes which weapons a tab shows and not
  // their order. The expected {sword, spear} relies on the sword, added first, having the lower
  // uid.
  auto listed = [&list] {
    ItemMenuAdapterEx& adapter = list.getList()->getAdapter();
    std::vector<unsigned> ids;
    for (int row = 0; row < adapter.GetItemNum(); ++row) ids.push_back(adapter.GetListId(row));
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  auto& empty = Tovix2dEx::child<tovix2d::Label>(*list.getList(), "lab_no_item");
  struct Case {
    Tab::eIcon tab;
    std::vector<unsigned> shown;
  };
  // The empty axe tab stands between filled ones, so the "no item" label has to appear for it and
  // also hide again when the last tab lists both weapons.
  const Case cases[] = {{Tab::WeaponSword, {sword}}, {Tab::WeaponSpear, {spear}}, {Tab::WeaponAx, {}},
                        {Tab::WeaponAll, {sword, spear}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tab));
    list.getList()->selectTab(c.tab);
    step(2);
    EXPECT_EQ(listed(), c.shown);
    EXPECT_EQ(empty.isVisible(), c.shown.empty());
  }
  EXPECT_EQ(empty.getString(), smithText(16));

  // A refusal belongs to the weapon chosen: another tab drops it with the plate.
  selectRow(list, sword);
  ASSERT_TRUE(list.isRefused());
  // The sword is listed on this tab too, so the refusal goes because the tab was changed, not
  // because the weapon left the list.
  list.getList()->selectTab(Tab::WeaponSword);
  step(2);
  EXPECT_FALSE(list.isRefused());
  EXPECT_FALSE(list.getWeaponPlate()->isVisible());
}

TEST_F(BlacksmithScreenTest, EffectListGreysShortAndCarriedEffectsAndRefusesTheCarriedOne) {
  SynGame_SetEvtNumFlg(Forge::Effect::kStageFlag, 0);
  SynGame_AddItem(kOre, 1);  // enough for 9, short for 3
  const unsigned uid = weapon(2);
  // The effect is written straight into the weapon, which makes it carried without spending the
  // one ore.
  SynGame_GetEquipInfo(uid)->effect[0] = 9;
  Forge::Select& list = openWeaponList();
  Forge::Main* frame = openForge(list, uid);
  ASSERT_NE(frame, nullptr);
  Forge::Effect::Select& effects = frame->getEffectList();
  // At stage 0 bit 0 of the mask counts: 3 (0x07) and 9 (0x01) are offered and 5 (0x06) is not.
  // Sort keys 20 and 30 then put 3 in row 0 and 9 in row 1.
  EXPECT_EQ(effects.getEffects(), (std::vector<int>{3, 9}));
  EXPECT_TRUE(effects.isRowGray(0)) << "short of ore";
  EXPECT_TRUE(effects.isRowGray(1)) << "already on the weapon";
  // The two grey rows behave differently. A carried effect is refused on the decide, before the
  // material window opens; an effect short of material opens the window and is refused at the
  // forge button.
  effects.decideRow(1);
  step();
  EXPECT_EQ(boxLabel("lab_text"), smithText(13));
  closeBox();
  EXPECT_EQ(material(), nullptr);

  effects.decideRow(0);
  step(30);
  Confirm* window = material();
  ASSERT_NE(window, nullptr) << "short materials do not stop the decide";
  EXPECT_TRUE(window->isShortage());
  window->tapForge();
  step();
  EXPECT_EQ(boxLabel("lab_text"), smithText(12));
  closeBox();
  EXPECT_EQ(SynGame_GetEquipInfo(uid)->effect[1], 0) << "nothing forged";
  EXPECT_EQ(SynGame_GetItemNum(kOre), 1);
}

TEST_F(BlacksmithScreenTest, TwoForgesFillTheWeaponAndTheFrameReturnsToTheWeaponList) {
  SynGame_SetEvtNumFlg(Forge::Effect::kStageFlag, 1);
  SynGame_AddItem(kOre, 5);
  SynGame_AddItem(kGem, 1);
  MONSTER_INFO& monster = member(0, 11);
  const unsigned uid = weapon(2);
  // The weapon is worn by a monster, because a worn piece has a second copy in the monster's data,
  // and the forge has to change both.
  SynGame_SetEquip(monster.uid, uid);
  const int usesBefore = SynGame_GetUseSmithCount();
  Forge::Select& list = openWeaponList();
  Forge::Main* frame = openForge(list, uid);
  ASSERT_NE(frame, nullptr);
  // Stage 1 drops 9, whose mask holds stage 0 only, and key 10 puts 5 ahead of 3 with key 20.
  EXPECT_EQ(frame->getEffectList().getEffects(), (std::vector<int>{5, 3}));

  Forge::Effect::WeaponWindow& window = frame->getWeaponWindow();
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(window, "node_win_left", "lab_index").getString(), smithText(4));
  EXPECT_EQ(window.getPlate().getPosition(), Tovix2dEx::child(window, "node_win_weapon").getPosition())
      << "the plate stands in the weapon's place";
  auto addedRow = [&window](const char* row) {
    return Tovix2dEx::child<tovix2d::Label>(window.getPlate(), row, "lab_add_name").getString();
  };
  auto help = [&window] {
    tovix2d::Node& pane = Tovix2dEx::child(window, "node_win_txt");
    return pane.isVisible() ? Tovix2dEx::child<tovix2d::Label>(pane, "lab_txt").getString() : std::string("<hidden>");
  };
  EXPECT_EQ(help(), "<hidden>");
  ASSERT_NO_FATAL_FAILURE(forgeOnce(*frame, 5));
  EXPECT_EQ(help(), Forge::Effect::getEquipEffectHelp(5)) << "the decided effect's help";
  EXPECT_EQ(addedRow("node_add01"), Forge::Effect::getEquipEffectName(5)) << "the forged weapon, no preview";
  // The free slot's text is kept from before any row is chosen again. It must not name effect 3
  // yet, or the later preview check would prove nothing.
  const std::string freeSlot = addedRow("node_add02");
  EXPECT_NE(freeSlot, Forge::Effect::getEquipEffectName(3));
  // The completion box names the weapon as it was before the forge. The first forge therefore
  // shows no suffix, and the second shows "+1", although the weapon carries two effects by then.
  const std::string firstName = boxLabel("lab_text");
  EXPECT_EQ(firstName.find('+'), std::string::npos) << "no effect before: no suffix";
  closeBox();
  EXPECT_EQ(boxLabel("lab_text"), "続けてこの武器を　強化しますか？") << "a slot is left";
  // Yes keeps the same forge frame and goes back to its effect list, so frame stays usable for the
  // second forge.
  answerBox("node_btn_yes");
  step(30);
  EXPECT_EQ(material(), nullptr) << "back to the effect list";
  EXPECT_EQ(top<Forge::Main>(), frame);
  EXPECT_TRUE(frame->getEffectList().isRowGray(static_cast<unsigned>(rowOf(frame->getEffectList(), 5))))
      << "the list is read again: 5 is on the weapon now";

  // Choosing an effect previews it in the free slot, with its help.
  frame->getEffectList().selectRow(static_cast<unsigned>(rowOf(frame->getEffectList(), 3)));
  step(2);
  EXPECT_EQ(addedRow("node_add02"), Forge::Effect::getEquipEffectName(3));
  EXPECT_EQ(help(), Forge::Effect::getEquipEffectHelp(3));

  ASSERT_NO_FATAL_FAILURE(forgeOnce(*frame, 3));
  EXPECT_NE(boxLabel("lab_text").find("+1"), std::string::npos) << "the name it had: one effect";
  closeBox();
  // Grade 2 is now full, so nothing is asked after the completion box, and the frame closes by
  // itself. The steps give it time to do so before the top screen is checked.
  step(40);
  settle();
  EXPECT_EQ(top<Forge::Select>(), &list) << "no continue box: the weapon is full";

  const EQUIP_INFO& piece = *SynGame_GetEquipInfo(uid);
  EXPECT_EQ(piece.effect[0], 5);
  EXPECT_EQ(piece.effect[1], 3);
  EXPECT_EQ(SynGame_GetMonsterInfo(monster.uid)->prm.equip_info.effect[1], 3) << "the wearer's copy";
  // Of 5 ore effect 3 took 2, which leaves 3; effect 5 took the single gem.
  EXPECT_EQ(SynGame_GetItemNum(kOre), 3);
  EXPECT_EQ(SynGame_GetItemNum(kGem), 0);
  EXPECT_EQ(SynGame_GetUseSmithCount(), usesBefore + 2);
  EXPECT_TRUE(StaticInstance::mFieldMain->isReserveAutoSaveContinue());
}

TEST_F(BlacksmithScreenTest, CloseAfterAForgeReturnsToTheWeaponListNotOutOfTheBlacksmith) {
  SynGame_SetEvtNumFlg(Forge::Effect::kStageFlag, 0);
  SynGame_AddItem(kOre, 5);
  const unsigned uid = weapon(2);
  tovix2d::RefPtr<Main> smith = Main::create();
  push(tovix2d::RefPtr<Corvane::Menu::Base>(smith.get()));
  // The weapon list is opened from the top menu here, so that there is a blacksmith screen beneath
  // it which a close could wrongly leave as well.
  smith->onDecided(DecideSingleCallbackInfo{Main::Forge});
  settle();
  Forge::Select* list = top<Forge::Select>();
  ASSERT_NE(list, nullptr);
  Forge::Main* frame = openForge(*list, uid);
  ASSERT_NE(frame, nullptr);
  ASSERT_NO_FATAL_FAILURE(forgeOnce(*frame, 9));
  closeBox();
  answerBox("node_btn_yes");
  step(30);
  // Answering Yes left the frame open with a forge already made. From that state close goes back
  // one screen, while without a forge it leaves the blacksmith altogether, as the next test shows.
  frame->getEffectList().setCloseProc();
  step(60);
  settle();
  EXPECT_EQ(top<Forge::Select>(), list);
  EXPECT_EQ(SynGame_GetEquipInfo(uid)->effect[0], 9);
}

TEST_F(BlacksmithScreenTest, CloseWithoutForgeLeavesTheBlacksmithAndMarksTheBadgesSeenBackKeepsThem) {
  SynGame_SetEvtNumFlg(Forge::Effect::kStageFlag, 1);
  SynGame_SetEvtNumFlg(Forge::Effect::kSeenStageFlag, 0);
  const unsigned uid = weapon(2);
  struct Case {
    bool close;
    int seen;
  };
  // Back has to come first. It leaves the seen stage at 0, so effect 5, new at stage 1, still has
  // its badge in the second pass; a close first would set the seen stage to 1 and take the badge
  // away.
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.close ? "close" : "back");
    tovix2d::RefPtr<Main> smith = Main::create();
    push(tovix2d::RefPtr<Corvane::Menu::Base>(smith.get()));
    smith->onDecided(DecideSingleCallbackInfo{Main::Forge});
    settle();
    Forge::Select* list = top<Forge::Select>();
    ASSERT_NE(list, nullptr);
    Forge::Main* frame = openForge(*list, uid);
    ASSERT_NE(frame, nullptr);
    const int badge = rowOf(frame->getEffectList(), 5);
    ASSERT_GE(badge, 0);
    EXPECT_TRUE(frame->getEffectList().hasBadge(static_cast<unsigned>(badge)));
    if (c.close) {
      frame->getEffectList().setCloseProc();
    } else {
      frame->getEffectList().setBackProc();
    }
    step(60);
    settle();
    EXPECT_EQ(SynGame_GetEvtNumFlg(Forge::Effect::kSeenStageFlag), c.seen);
    if (c.close) {
      EXPECT_EQ(top<Main>(), nullptr) << "the close reached the blacksmith's manager";
      EXPECT_EQ(top<Forge::Select>(), nullptr);
    } else {
      EXPECT_EQ(top<Forge::Select>(), list) << "back returns to the weapon list";
      // Back left two screens open, so they are unwound by hand for the next pass to start from an
      // empty stack.
      list->setBackProc();
      settle();
      smith->setBackProc();
      settle();
    }
  }
}

// Each material shows its name, the count needed and the count held, grey while short; the
// forge button greys with any short slot, an empty slot hides, and the completion and the
// continue boxes carry the forge's title.
TEST_F(BlacksmithScreenTest, MaterialWindowShowsEachMaterialsNeedAndStock) {
  SynGame_SetEvtNumFlg(Forge::Effect::kStageFlag, 0);
  // This new table replaces the fixture's and holds effect 3 alone, now needing 2 ore and 3 gems,
  // so that each material can run short on its own.
  romgen::EquipEffectDataTblWriter w;
  romgen::EquipEffectRow two = row(kOre, 2, 0x07, 20);
  two.material[1] = kGem;
  two.materialNum[1] = 3;
  w.set(3, two);
  m_effects = w.bytes();
  EquipEffect_SetData(m_effects.data());
  const unsigned uid = weapon(2);
  const tovix2d::Color3B white(255, 255, 255);
  // Were these names empty, the label checks below would pass on blank labels.
  ASSERT_FALSE(Corvane::Ui::Utils::getItemName(kOre).empty());
  ASSERT_FALSE(Forge::Effect::getEquipEffectName(3).empty());
  struct Case {
    const char* what;
    int ore, gem;
    bool oreShort, gemShort;
  };
  const Case cases[] = {
      {"both as many as needed", 2, 3, false, false},
      {"one gem short", 2, 2, false, true},
      {"one ore short", 1, 9, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stock is left over from the case before, so it is cleared first. Taking more than is held
    // stops at zero: -999 and then 1 gives 1, which is what the held count on screen must show.
    SynGame_AddItem(kOre, -999);
    SynGame_AddItem(kGem, -999);
    SynGame_AddItem(kOre, static_cast<short>(c.ore));
    SynGame_AddItem(kGem, static_cast<short>(c.gem));
    Forge::Select& list = openWeaponList();
    Forge::Main* frame = openForge(list, uid);
    ASSERT_NE(frame, nullptr);
    // The expected picture is loaded into a spare sprite by the same path helper, and the two
    // sprite frames are compared. Plate 9 heads the effect list and plate 10 the material window.
    tovix2d::RefPtr<tovix2d::Sprite> effectPlate(tovix2d::Sprite::create());
    Corvane::Ui::Utils::changeSprite(*effectPlate, Corvane::Menu::MiniPlate::getIconPath(9));
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Sprite>(frame->getEffectList(), "spr_text").getSpriteFrame(),
              effectPlate->getSpriteFrame());
    frame->getEffectList().decideRow(static_cast<unsigned>(rowOf(frame->getEffectList(), 3)));
    step(30);
    Confirm* window = material();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*window, "node_mini_header", "lab_index").getString(),
              Forge::Effect::getEquipEffectName(3));
    tovix2d::RefPtr<tovix2d::Sprite> materialPlate(tovix2d::Sprite::create());
    Corvane::Ui::Utils::changeSprite(*materialPlate, Corvane::Menu::MiniPlate::getIconPath(10));
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Sprite>(*window, "spr_text").getSpriteFrame(), materialPlate->getSpriteFrame());
    struct Slot {
      const char* node;
      int item, need, held;
      bool isShort;
    };
    for (const Slot& slot : {Slot{"node_material01", kOre, 2, c.ore, c.oreShort},
                             Slot{"node_material02", kGem, 3, c.gem, c.gemShort}}) {
      SCOPED_TRACE(slot.node);
      tovix2d::Node& node = Tovix2dEx::child(*window, slot.node);
      EXPECT_TRUE(node.isVisible());
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(node, "lab_material_name").getString(),
                Corvane::Ui::Utils::getItemName(slot.item));
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(node, "lab_number_01").getString(), std::to_string(slot.need));
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(node, "lab_number_02").getString(), std::to_string(slot.held));
      for (const char* part : {"spr_icon_item", "lab_material_name", "lab_slash", "lab_number_01", "lab_number_02"}) {
        // The check asks whether the colour differs from white and does not fix the shade of grey.
        // Every part of a slot must agree, and each slot goes by its own stock: one gem short
        // leaves the ore slot white.
        EXPECT_EQ(Tovix2dEx::child(node, part).getColor() != white, slot.isShort) << part;
      }
    }
    EXPECT_FALSE(Tovix2dEx::child(*window, "node_material03").isVisible()) << "no third material";
    // One short material is enough to block the forge: with 9 gems but 1 ore of 2 the button is
    // grey all the same.
    const bool shortage = c.oreShort || c.gemShort;
    EXPECT_EQ(window->isShortage(), shortage);
    EXPECT_EQ(Tovix2dEx::child(*window, "node_win_button", "node_btn_effect").getColor() != white, shortage);
    soundkit::freshSoundPlayer();
    window->tapForge();
    if (shortage) {
      EXPECT_EQ(sounds(Corvane::Menu::Se::Ng), 1);
      EXPECT_EQ(sounds(Corvane::Menu::Se::ItemGet), 0);
      step();
      EXPECT_EQ(boxLabel("lab_text"), smithText(12));
      closeBox();
      EXPECT_EQ(SynGame_GetEquipInfo(uid)->effect[0], 0) << "nothing forged";
    } else {
      EXPECT_EQ(sounds(Corvane::Menu::Se::ItemGet), 1);
      step(2);
      EXPECT_EQ(boxLabel("lab_index"), "武器強化完了");
      EXPECT_EQ(boxLabel("lab_text"), Corvane::Ui::Utils::getItemName(kSword) + "　に\n" +
                                          Forge::Effect::getEquipEffectName(3) + "　をつけて　強化した！");
      closeBox();
      EXPECT_EQ(boxLabel("lab_index"), "武器強化完了") << "the continue box";
      answerBox("node_btn_no");
      step(30);
      settle();
      EXPECT_EQ(top<Forge::Select>(), &list) << "No closes the forge back to the weapon list";
      // Takes the forged effect off again, so that the later cases find effect 3 not yet carried
      // and their "nothing forged" check starts from an empty slot.
      SynGame_GetEquipInfo(uid)->effect[0] = 0;
    }
    // Clears whatever the case left open, the refused material window included, so that material()
    // cannot find an old window in the next case.
    manager->popAll();
    settle();
  }
}

// A material's frame follows its icon: codes 62, 63 and 64 give gold, silver and bronze, any
// other code bronze.
TEST_F(BlacksmithScreenTest, TheMaterialFrameFollowsTheMaterialsIcon) {
  SynGame_SetEvtNumFlg(Forge::Effect::kStageFlag, 0);
  SynGame_AddItem(kOre, 5);
  const unsigned uid = weapon(2);
  struct Case {
    unsigned iconKind;
    uint8_t code;
    const char* frame;
  };
  for (const Case& c : {Case{11, 62, "icon_material_gold.png"}, Case{10, 63, "icon_material_silver.png"},
                        Case{9, 64, "icon_material_bronze.png"}, Case{0, 32, "icon_material_bronze.png"}}) {
    SCOPED_TRACE(c.iconKind);
    // The step from icon kind to code is checked by itself first, so a change there is not
    // mistaken for a wrong frame.
    ASSERT_EQ(ItemMsg_GetIconCode(static_cast<uint8_t>(c.iconKind)), c.code);
    // The item file is written anew for each case with another icon on the ore. The sword's row
    // must be written too, since the weapon list still needs it.
    romgen::ItemTblWriter items(256);
    romgen::ItemRow sword;
    sword.buyPrice = 300;
    sword.category = 7;
    sword.stackLimit = 1;
    sword.equipAttack = 10;
    items.set(kSword, sword);
    romgen::ItemRow ore;
    ore.buyPrice = 5;
    ore.stackLimit = 999;
    ore.iconKind = c.iconKind;
    items.set(kOre, ore);
    writeParam("ItemTbl.bin", items.bytes());
    // The table in memory is released before the read, so the screens opened next work from the
    // file just written.
    Item_ReleaseTbl();
    ASSERT_TRUE(Item_ReadItemTbl(0));
    Forge::Select& list = openWeaponList();
    Forge::Main* frame = openForge(list, uid);
    ASSERT_NE(frame, nullptr);
    const int r = rowOf(frame->getEffectList(), 3);
    ASSERT_GE(r, 0);
    frame->getEffectList().decideRow(static_cast<unsigned>(r));
    step(30);
    Confirm* window = material();
    ASSERT_NE(window, nullptr);
    // The first slot holds the ore, the one material of effect 3. Nothing is forged here, so the
    // weapon and the 5 ore last through all the cases.
    auto& icon = Tovix2dEx::child<tovix2d::Sprite>(*window, "node_material01", "spr_icon_item");
    tovix2d::SpriteFrame* expected = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame);
    ASSERT_NE(expected, nullptr) << c.frame;
    EXPECT_TRUE(icon.isFrameDisplayed(expected));
    manager->popAll();
    settle();
  }
}

}  // namespace
