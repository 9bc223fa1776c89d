/*
 * Lets the player pick one of a monster's skill sets to give up for the one an item teaches, and
 * carries out the swap. setup() collects pointers to the monster's used skill slots, and fill()
 * and decide() both look a row up in that list, so rows and pointers must stay in the same order.
 * decide() changes the monster straight away, while the item is taken only when the result message
 * closes. The window then goes back to a target chosen by how many of the item remain.
 */
#include "Corvane/Field/Menu/Item/SkillForgetWindow.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Item/Accessor.h"
#include "Corvane/Field/Menu/Item/ItemMessage.h"
#include "Corvane/Field/Menu/Skill/Helper.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

namespace {

using Corvane::Menu::Choice::Item::TwoTap;
using Corvane::Menu::List::RadioButton;
namespace Helper = Corvane::Field::Menu::Skill::Helper;

constexpr const char* kSource = "Field/Menu/Item/SkillForgetWindow";
constexpr int kItemMenuId = 3;
constexpr int kEquipAnyTrait = 27;

// When no text is found for the skill, nothing is written at this offset.
void skillNameMacro(uint16_t skill, int offset) {
  if (const unsigned char* name = GetMessageStartPoint(6, 0, skill)) SetMcrMesBuf_ExitMsg(name, offset);
}

class SkillForgetWindowImpl final : public SkillForgetWindow {
public:
  SkillForgetWindowImpl(int item, unsigned int uid) : m_item(item), m_uid(uid) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void start() override { notifyItemUseMsg(14); }

  void setup() override {
    setupCloseButton(true, false);
    MONSTER_INFO& monster = getMonsterInfo();
    // Empty slots get no row. The pointers lead into the monster's own record, so a slot changed
    // later is seen through them without collecting the list again.
    for (MONSTER_SKILL& slot : monster.skill) {
      if (slot.id != 0) m_monster_skill_list.push_back(&slot);
    }
    m_header = Corvane::Menu::Header::create();
    m_header->setMonsterNameWithIcon(Ui::Utils::mesToUtf8(nameOf(monster).data()), monster.kind,
                                     SynGame_GetMonsterAssign(m_uid) == 1 ? "2D/textures/icon_standby_01.png"
                                                                          : "2D/textures/icon_party_02.png");
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_status = Corvane::Menu::MonsterStatus::MainPage::create();
    m_status->setup(monster, boost::none);
    if (tovix2d::Node* root = m_status->getRootNode()) Tovix2dEx::child(*this, "node_window_monster_status").addChild(root);
    m_status->setVisible(true);

    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(*this, "node_win_skill", "node_list_view");
    config.itemNum = static_cast<uint32_t>(m_monster_skill_list.size());
    config.columnNum = 1;
    config.rowNum = config.itemNum;
    config.isScroll = true;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(TwoTap::create()); };
    m_list = RadioButton::create(config);
    // Without a list the window stays up with no rows to decide, which is why enable() and
    // decide() test m_list as well.
    if (!m_list) return;
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { fill(info); }, nullptr);
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { decide(info.index); });
  }

  // The list is paused together with the window, so decide() can shut off further picks by calling
  // enable(false) first.
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_list) m_list->setPause(!on);
  }

  RadioButton* getSkillList() const override { return m_list.get(); }

private:
  // The array is one byte longer than the field and starts zeroed, so its last byte stays 0 and
  // MsgLen() stops inside it even when every name byte is used.
  static std::array<unsigned char, sizeof(MONSTER_INFO::name) + 1> nameOf(const MONSTER_INFO& m) {
    // A damaged save may fill the name field without its terminator.
    std::array<unsigned char, sizeof(MONSTER_INFO::name) + 1> name{};
    std::copy(std::begin(m.name), std::end(m.name), name.begin());
    return name;
  }

  MONSTER_INFO& getMonsterInfo() const {
    return refOfThrow(SynGame_GetMonsterInfo(m_uid), "SynGame_GetMonsterInfo(m_uid)", kSource, __LINE__, "getMonsterInfo");
  }

  void fill(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr) return;
    const MONSTER_SKILL& skill = refOfThrow(m_monster_skill_list.at(info.index), "m_monster_skill_list.at(info.index)",
                                            kSource, __LINE__, "fill");
    row->setBtn(TwoTap::Decision, true);
    row->setBtnVisible(TwoTap::Decision, true);
    row->setVisible(TwoTap::Star, Helper::isSkillMaster(skill));
    row->setTitle(Ui::Utils::getSkillName(skill.id), TwoTap::TitleRightOfIcon, 1);
    row->setTitleLeftOfBtn(std::to_string(skill.value));
    row->setColorGray(TwoTap::TitleRightOfIcon, false);
    row->setColorGray(TwoTap::TitleRight, false);
    if (Helper::isHiddenSkill(static_cast<int16_t>(skill.id))) {
      row->setLabelColor(TwoTap::TitleRightOfIcon, Corvane::Menu::Utils::getColorHiddenSkillName());
    }
  }

  void decide(uint32_t r) {
    enable(false);
    MONSTER_SKILL& old = refOfThrow(m_monster_skill_list.at(r), "m_monster_skill_list.at(info.m_index)", kSource,
                                    __LINE__, "decide");
    MONSTER_SKILL taught = {static_cast<uint16_t>(Accessor::taughtSkill(m_item)), 0};
    MONSTER_INFO& monster = getMonsterInfo();
    const auto name = nameOf(monster);
    SetMcrMesBuf(name.data(), static_cast<int>(MsgLen(name.data())), 28);
    // old refers to the slot that SynGame_SetMonsterSkill() overwrites below, so its name has to
    // go into the macros before that call.
    skillNameMacro(old.id, 32);
    skillNameMacro(taught.id, 64);
    // The callbacks hold a counted reference, so the window still exists when they run.
    tovix2d::RefPtr<SkillForgetWindowImpl> self(this);
    const int item = m_item;
    // The swap below does not wait for this message. On closing, the item is removed before the
    // count is read: with one left the count drops to 0 and the target is kItemMenuId, with two
    // left one remains and the target is 0.
    notifyItemUseMsg(15)->setCallbackClose([self, item] {
      SynGame_AddItem(item, -1);
      checkAndNotifyNoItem(item, 0, [self, item] {
        self->m_backTargetId = static_cast<short>(SynGame_GetItemNum(item)) < 1 ? kItemMenuId : 0;
        self->setBackProc();
      });
    });
    Corvane::Menu::Se::playUseItem();

    // This has to be gathered while the old set is still in its slot; rewriteAct() receives it
    // after the swap.
    const std::vector<Helper::ActionDataOverWritten> before = Helper::getRewriteSkillInfoList(m_uid);
    // The row number serves as the slot number, which holds only while no empty slot comes before
    // it: with slot 0 empty, row 0 would show slot 1.
    SynGame_SetMonsterSkill(m_uid, static_cast<signed char>(r), &taught);
    Helper::rewriteAct(m_uid, before, true);
    MONSTER_PARAM shown = {};
    // The maxima are worked out after the swap, since losing a set may lower them. Current HP of
    // 310 against a new maximum of 300 becomes 300, while 250 stays as it is.
    Corvane::Menu::Utils::convertShowMonsterParameter(monster, shown, false);
    if (monster.prm.hp > shown.hpmax) monster.prm.hp = shown.hpmax;
    if (monster.prm.mp > shown.mpmax) monster.prm.mp = shown.mpmax;
    FEAT feat = {};
    // Traits are gathered after the swap too, so the equipment test sees the monster as it now is.
    // A worn item comes off only if trait 27 is absent and the kind cannot equip the item's
    // category.
    Feat_SetMasterFeature(monster.kind, monster.step, monster.couple_plus, &monster.optional_feat, &monster.prm.equip_info,
                          &monster, &feat);
    const int worn = monster.prm.equip_info.item_id;
    if (worn != 0 && Feat_GetMasterFeatureNum(kEquipAnyTrait, &feat) == 0 &&
        !EnmyKind_CheckEquip(monster.kind, Item_GetCategory1(worn))) {
      SynGame_RemoveEquip(&monster);
    }
    // Row r still points at the same slot, which now holds the taught set.
    if (m_list) m_list->setItemParam(r);
  }

  int m_item;
  unsigned int m_uid;
  std::vector<MONSTER_SKILL*> m_monster_skill_list;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::unique_ptr<Corvane::Menu::MonsterStatus::MainPageBase> m_status;
  std::shared_ptr<RadioButton> m_list;
};

}  // namespace

tovix2d::RefPtr<SkillForgetWindow> SkillForgetWindow::create(int item, unsigned int uid) {
  return Tovix2dEx::createNode<SkillForgetWindowImpl, SkillForgetWindow>(item, uid);
}

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
