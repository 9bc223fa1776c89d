/*
 * Runs the menu that makes a custom monster and writes its outcome into the game state.
 * OnInitialize sets up PlayerSetting, through which the menu's result and monster data come back,
 * and pushes the menu. OnUpdate waits until the menu answers Back or Close, stores the monster if
 * one was made, and changes to the field. Whether this was a first making or a remake is decided
 * by the slot's event flag, not by the menu.
 */
#include "App/SceneCustom.h"

#include <algorithm>
#include <iterator>

#include "App/ChangeScene.h"
#include "App/HudMenuManager.h"
#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "OldMenu/MenuUtil.h"
#include "OldMenu/PlayerSetting.h"

namespace {

constexpr int kMadeFlag = 2042;
constexpr int kOrbItem = 476;
// Lets a monster keep a weapon its kind cannot equip.
constexpr int kAnyWeaponFeat = 27;
// Making again keeps the first three skills only.
constexpr int kKeptSkillNum = 3;

// One flag for each custom monster slot, raised after its first making; any number other than 0
// shares 947.
int slotFlag(int num) { return num == 0 ? 946 : 947; }

// Compared in 32 bits, so a limit above the int16_t range, such as 40000, is never narrowed and
// leaves the value alone. With a limit of 999, 1200 becomes 999 and 500 stays.
void lowerTo(int16_t& value, uint32_t max) {
  const auto limit = static_cast<int32_t>(max);
  if (static_cast<int32_t>(value) > limit) value = static_cast<int16_t>(limit);
}

// The kept custom monster after it was made again: the made sex, no optional traits, only its
// first skills, and no weapon its kind cannot hold.
void remakeKeptMonster(int num, const CUSTOMMONSTER_PARAM& made) {
  const unsigned uid = SynGame_GetCustomMonsterUid(num);
  SynGame_SetMonsterSex(uid, made.sex);
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  if (m == nullptr) return;
  m->optional_feat = OPTIONAL_FEAT{};
  std::fill(std::begin(m->skill) + kKeptSkillNum, std::end(m->skill), MONSTER_SKILL{});
  SceneCustom::CheckCustomMonsterParamMax(uid);
  // Gathered after the optional traits were cleared, so a weapon held only thanks to one of those
  // no longer passes the test below.
  FEAT feat = {};
  Feat_SetMasterFeature(m->kind, m->step, m->couple_plus, &m->optional_feat, &m->prm.equip_info, m, &feat);
  const EQUIP_INFO& weapon = m->prm.equip_info;
  // A uid of 0 means no weapon is held, so there is nothing to remove.
  if (weapon.uid != 0 && Feat_GetMasterFeatureNum(kAnyWeaponFeat, &feat) == 0 &&
      !EnmyKind_CheckEquip(m->kind, Item_GetCategory1(weapon.item_id))) {
    SynGame_RemoveEquip(m);
  }
  SynGame_SetMnsFeatRecord(m);
  // Checked a second time because the maxima are worked out from the monster itself, which the
  // steps since the first check may have changed.
  SceneCustom::CheckCustomMonsterParamMax(uid);
}

}  // namespace

std::unique_ptr<Vop::SceneBase> SceneCustom::Create() { return std::make_unique<SceneCustom>(); }

// The flag starts lowered and is raised only when OnUpdate stores a monster, so leaving the menu
// any other way keeps it at 0.
SceneCustom::SceneCustom() : SceneMenuBase(90, 314) { SynGame_SetEvtBitFlg(kMadeFlag, 0); }

SceneCustom::~SceneCustom() {
  // The menus are popped while PlayerSetting still exists, and the reference is dropped last
  // because the closing call works on the plain pointer.
  closeHudMenuManager(m_menuManager.get());
  PlayerSetting::DestroyInstance();
  m_menuManager = nullptr;
}

bool SceneCustom::OnInitialize() {
  SceneMenuBase::OnInitialize();
  PlayerSetting::CreateInstance()->mIsNewGame = false;
  m_menuManager = createHudMenuManager();
  using Corvane::Common::Menu::CharacterMake::Main;
  m_menuManager->push(
      Main::create(CustomUtil::GetUseOrb() ? Main::eCreateType_Again : Main::eCreateType_First).get());
  return true;
}

void SceneCustom::OnUpdate() {
  SceneMenuBase::OnUpdate();
  if (Corvane::System::FadeManager* fades = StaticInstance::m_fade_manager.get()) fades->update(1);
  const int32_t proc = m_menuManager->update();
  // m_done lets the outcome be handled once: updates may still arrive after the change was asked
  // for, and a second pass would take another item and remake the monster again.
  if (m_done != 0 || (proc != Corvane::Menu::Base::Back && proc != Corvane::Menu::Base::Close)) return;
  const PlayerSetting* setting = PlayerSetting::GetInstance();
  // Without a PlayerSetting the result counts as 0, which stores nothing and just returns to the
  // field.
  const int32_t result = setting != nullptr ? setting->mResult : 0;
  if (result == 2) {
    SynGame_SetEvtBitFlg(kMadeFlag, 0);
  } else if (result == 1) {
    const int num = CustomUtil::GetMakeCustomMonsterNum();
    SynGame_SetCustomMonsterData(setting->mCustomMonster.get(), num);
    // The flag still tells of earlier visits here. A raised one means a remake, which costs one
    // item and resets the kept monster; otherwise the making is free and raises the flag.
    if (SynGame_GetEvtBitFlg(slotFlag(num)) > 0) {
      SynGame_AddItem(kOrbItem, -1);
      remakeKeptMonster(num, *setting->mCustomMonster);
    } else {
      SynGame_SetEvtBitFlg(slotFlag(num), 1);
    }
    SynGame_SetEvtBitFlg(kMadeFlag, 1);
  }
  Main::ChangeScene(SceneField::Create, true);
  MenuUtil::BgmStop();
  m_done = 1;
}

void SceneCustom::CheckCustomMonsterParamMax(unsigned uid) {
  MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
  if (monster == nullptr) return;
  MONSTER_PARAM& p = monster->prm;
  // All the limits are read before any value is lowered, so each rests on the monster as it came
  // in.
  const uint32_t hp = EnmyKind_GetHpMaxByMonsterInfo(monster);
  const uint32_t mp = EnmyKind_GetMpMaxByMonsterInfo(monster);
  const uint32_t attack = EnmyKind_GetKougekiMaxByMonsterInfo(monster);
  const uint32_t defense = EnmyKind_GetSyubiMaxByMonsterInfo(monster);
  const uint32_t quick = EnmyKind_GetSubayasaMaxByMonsterInfo(monster);
  const uint32_t wise = EnmyKind_GetKashikosaMaxByMonsterInfo(monster);
  // Values are only lowered, never raised, and the current HP and MP are held to the same limit as
  // their maxima: with a limit of 800, hpmax 900 and hp 850 both become 800.
  lowerTo(p.hpmax, hp);
  lowerTo(p.hp, hp);
  lowerTo(p.mpmax, mp);
  lowerTo(p.mp, mp);
  lowerTo(p.attack, attack);
  lowerTo(p.defense, defense);
  lowerTo(p.quick, quick);
  lowerTo(p.wise, wise);
}
