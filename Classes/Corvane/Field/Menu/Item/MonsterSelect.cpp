/*
 * Lets the player give one unit of an item at a time to a picked monster, and stays open for more
 * until none is left. kindsOf chooses the window and plate before the window is built; after that
 * the overrides answer the base window from m_itemId, mostly by item category. selectCallback does
 * the use, shows the messages and leads back when the count reaches zero.
 */
#include "Corvane/Field/Menu/Item/MonsterSelect.h"

#include <array>
#include <string>

#include "Corvane/Field/Menu/Item/Accessor.h"
#include "Corvane/Field/Menu/Item/ItemMessage.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

namespace {

using Plate = Corvane::Menu::MonsterPlateAndSimpleStatus;
using Corvane::Menu::MonsterSelect::Base;

constexpr int kSkillBook = 26;

bool isSkillBook(int item) { return Item_GetItemInfo(item)->effect_kind == kSkillBook; }

bool hasItemLeft(int item) { return static_cast<short>(SynGame_GetItemNum(item)) >= 1; }

class MonsterSelectImpl final : public MonsterSelect {
public:
  MonsterSelectImpl(eWindowType window, Plate::eType plate, int item) : MonsterSelect(window, plate, item) {}

  void returnSetup() override {
    MonsterSelect::returnSetup();
    setInfo(m_itemId);
    refreshStatus();
  }
  void setupCallback() override {
    setVisibleItemInfo(true);
    setInfo(m_itemId);
    setVisible(Infomation01, false);
    setVisible(Infomation02, false);
  }
  bool canSelectIcon(uint32_t uid) const override { return Accessor::checkUseItem(uid, m_itemId); }
  std::string titleName() const override { return Ui::Utils::message(4, 38, 0); }
  std::string headlineName() const override { return Ui::Utils::message(4, 38, 28); }
  int32_t selectMonsterIconSeId() const override {
    const int c = Item_GetCategory0(m_itemId);
    return c == 5 || c == 15 ? 0 : -1;
  }
  bool isDispRecoveryEffect() const override {
    const int c = Item_GetCategory0(m_itemId);
    return c == 1 || c == 2 || c == 8;
  }
  bool isRecoveryEffectAll() const override { return Accessor::isWholeParty(m_itemId); }
  // Category 8 also shows the recovery effect but is left out here, so it is not limited to living
  // monsters.
  bool isDispRecoveryEffectAliveOnly() const override {
    const int c = Item_GetCategory0(m_itemId);
    return c == 1 || c == 2;
  }

  void selectCallback(const Corvane::Menu::MonsterSelect::SelectCallbackInfo& info) override {
    const int item = m_itemId;
    const bool book = isSkillBook(item);
    if (book) Corvane::Menu::Se::playUseItem();
    int amount = 0;
    if (Accessor::useItemToMonster(amount, info.uid, item, 1)) {
      // The message boxes outlive this call, so their callbacks hold a reference that keeps the
      // window alive until they have run.
      tovix2d::RefPtr<MonsterSelectImpl> self(this);
      auto backWhenNoneLeft = [self, item] {
        if (!hasItemLeft(item)) self->setBackProc();
      };
      if (book) {
        const MONSTER_INFO* m = SynGame_GetMonsterInfo(info.uid);
        if (m != nullptr) {
          // One byte longer than the name field and zero-filled, so MsgLen finds an end even when
          // the name fills the field completely.
          std::array<unsigned char, sizeof(m->name) + 1> name{};
          std::copy(std::begin(m->name), std::end(m->name), name.begin());
          SetMcrMesBuf(name.data(), static_cast<int>(MsgLen(name.data())), 28);
        }
        const unsigned char* skill = GetMessageStartPoint(6, 0, static_cast<unsigned short>(Accessor::taughtSkill(item)));
        if (skill != nullptr) SetMcrMesBuf_ExitMsg(skill, 32);
        // A book first tells what was learned, and the none-left check follows when that box
        // closes. Other items have no such box, so their check runs now and a none-left box waits
        // 0.75 seconds.
        notifyItemUseMsg(13)->setCallbackClose([item, backWhenNoneLeft] { checkAndNotifyNoItem(item, 0, backWhenNoneLeft); });
      } else {
        checkAndNotifyNoItem(item, 0.75f, backWhenNoneLeft);
      }
    }
    // Runs after a failed use as well, so the count and the plates match the current data in both
    // cases.
    setInfo(item);
    refreshStatus();
    // With nothing left, input is not turned on again here; the way out is the none-left box and
    // its callback.
    if (hasItemLeft(item)) enable(true);
  }
};

struct Kinds {
  Base::eWindowType window;
  Plate::eType plate;
};

// Chooses the layout by the parameter the item changes: 22 gives the small window with the attack
// plate. Whatever matches no case and is not a skill book gets the large window with HP and MP.
Kinds kindsOf(int item) {
  switch (item) {
    case 19: return {Base::Small, Plate::SkillPoint};
    case 22: return {Base::Small, Plate::SeedAttack};
    case 23: return {Base::Small, Plate::SeedDefense};
    case 24: return {Base::Small, Plate::SeedQuick};
    case 25: return {Base::Small, Plate::SeedWise};
    case 263: return {Base::Small, Plate::Level};
    default: break;
  }
  // 20 and 21 are kept out of the book test, so they get the HP and MP plate whatever their effect
  // kind is.
  if (item != 20 && item != 21 && isSkillBook(item)) return {Base::Small, Plate::SkillRemember};
  return {Base::Large, Plate::HpMp};
}

}  // namespace

tovix2d::RefPtr<MonsterSelect> MonsterSelect::Initializer::create(int item) {
  const Kinds k = kindsOf(item);
  return Tovix2dEx::createNode<MonsterSelectImpl, MonsterSelect>(k.window, k.plate, item);
}

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
