/*
 * Previews what a number of seeds does to one parameter of a monster, then applies it.
 * initializeCallback reads the current value, the gain per seed and the limit, and connects the
 * count window: each change goes to setValueAfter, the decision to use. Stored and shown values
 * are kept apart, because the limit applies to the stored one while the labels print the shown
 * one. m_preview carries the gain from the last preview into use, so the preview has to run first.
 */
#include "Corvane/Field/Menu/Item/SeedUseWindow.h"

#include <algorithm>
#include <array>
#include <string>

#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Field/Menu/Item/Accessor.h"
#include "Corvane/Field/Menu/Item/ItemMessage.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/NumericalSelectWindow.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/Feat.h"
#include "GameData/Item.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

namespace {

using Corvane::Menu::NumericalSelectWindow;
constexpr const char* kSource = "Field/Menu/Item/SeedUseWindow";
constexpr int kLevelItem = 263;
constexpr int kHpSeed = 20;

// What one seed raises: its field, its name (4, 38, n), its result message (4, 39, n).
struct Seed {
  int item;
  // Null for the level item, which makes rawValue read prm.level instead.
  int16_t MONSTER_PARAM::*field;
  unsigned short name;
  unsigned short result;
  int icon;  // -1: none
};
constexpr std::array<Seed, 8> kSeeds = {{
    {19, &MONSTER_PARAM::skill_point, 22, 2, -1},
    {20, &MONSTER_PARAM::hpmax, 14, 0, -1},
    {21, &MONSTER_PARAM::mpmax, 15, 1, -1},
    {22, &MONSTER_PARAM::attack, 16, 3, 0},
    {23, &MONSTER_PARAM::defense, 17, 4, 1},
    {24, &MONSTER_PARAM::quick, 18, 5, 2},
    {25, &MONSTER_PARAM::wise, 19, 6, 3},
    {kLevelItem, nullptr, 21, 7, -1},
}};

// Returns a pointer into the static table, so it stays valid for the life of a window. Null means
// the item has no row, and the callers then fall back to a value of 0 and an empty name.
const Seed* seedOf(int item) {
  for (const Seed& s : kSeeds) {
    if (s.item == item) return &s;
  }
  return nullptr;
}

// Works on the stored parameters and on the converted ones alike, which is how initializeCallback
// gets both m_raw and m_shown.
int rawValue(const Seed* seed, const MONSTER_PARAM& prm) {
  if (seed == nullptr) return 0;
  return seed->field != nullptr ? prm.*(seed->field) : prm.level;
}

// The limit for the stored value, not the shown one. The EnmyKind results count by their low 16
// bits only: 0x000103E7 gives 999. Skill points have a fixed limit, and the level limit depends on
// couple_plus alone.
int maximumOf(int item, const MONSTER_INFO& m) {
  const auto low16 = [](uint32_t v) { return static_cast<int>(v & 0xFFFF); };
  const int k = m.kind, s = m.step, p = m.couple_plus;
  switch (item) {
    case 19: return 999;
    case 20: return low16(EnmyKind_GetHpMax(k, s, p, &m.optional_feat, &m.individual_param, &m.family, false));
    case 21: return low16(EnmyKind_GetMpMax(k, s, p, &m.optional_feat, &m.individual_param, &m.family, false));
    case 22: return low16(EnmyKind_GetKougekiMax(k, s, p, &m.optional_feat, &m.individual_param, &m.family, false));
    case 23: return low16(EnmyKind_GetSyubiMax(k, s, p, &m.optional_feat, &m.individual_param, &m.family, false));
    case 24: return low16(EnmyKind_GetSubayasaMax(k, s, p, &m.optional_feat, &m.individual_param, &m.family, false));
    case 25: return low16(EnmyKind_GetKashikosaMax(k, s, p, &m.optional_feat, &m.individual_param, &m.family, false));
    case kLevelItem: return SynGame_GetLevelLimit(m.couple_plus);
    default: return 0;
  }
}

// Builds the traits anew from the monster as it is now, so a call after a change sees the new
// parameters and equipment.
FEAT traitsOf(const MONSTER_INFO& m) {
  FEAT feat = {};
  Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, &m.prm.equip_info, &m, &feat);
  return feat;
}

std::array<unsigned char, sizeof(MONSTER_INFO::name) + 1> nameOf(const MONSTER_INFO& m) {
  // A damaged save may fill the name field without its terminator.
  std::array<unsigned char, sizeof(MONSTER_INFO::name) + 1> name{};
  std::copy(std::begin(m.name), std::end(m.name), name.begin());
  return name;
}

class SeedUseWindowImpl final : public SeedUseWindow {
public:
  SeedUseWindowImpl(int item, unsigned int uid) : m_item(item), mUid(uid), m_seed(seedOf(item)) {}
  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    m_black = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    tovix2d::Node& tree = nodeTree();
    // Taking the tree from its parent drops the parent's reference; this one keeps it alive until
    // the black layer has adopted it.
    tovix2d::RefPtr<tovix2d::Node> keep(&tree);
    tree.removeFromParent();
    m_black->addChild(&tree);
    const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
    tree.setPosition(tovix2d::Vec2(win.width / 2, win.height / 2));
    addChild(m_black.get());
    setLocalZOrder(1);

    const MONSTER_INFO& monster = getMonsterInfo();
    MONSTER_PARAM shown = {};
    Corvane::Menu::Utils::convertShowMonsterParameter(monster, shown, true);
    if (m_seed != nullptr) m_name = Ui::Utils::message(4, 38, m_seed->name);
    m_shown = rawValue(m_seed, shown);
    m_raw = rawValue(m_seed, monster.prm);
    // The part of the shown value that is not stored: 510 shown with 490 stored gives 20.
    // setValueAfter adds it to the limit to get the highest shown value.
    m_difference = m_shown - m_raw;
    m_gain = Item_GetItemInfo(m_item)->value_max;
    m_max = m_seed != nullptr ? maximumOf(m_item, monster) : 0;

    setMonsterName();
    auto* icon = findChild<tovix2d::Sprite>("node_lab_icon", "spr_icon");
    if (m_seed != nullptr && m_seed->icon >= 0 && icon != nullptr) {
      Ui::Utils::changeSprite(*icon, Corvane::Menu::Texture::getIconPath(
                                         static_cast<Corvane::Menu::Texture::eSeedStatusIcon>(m_seed->icon)));
    } else if (icon != nullptr) {
      icon->setVisible(false);
    }
    setParameterName();
    setValueBefore();
    setValueAfter(1);
    m_plate = Corvane::Menu::MonsterPlateFixedSize::create();
    m_plate->setKind(monster.kind, &monster, false, false);
    Tovix2dEx::child(*this, "node_monster_plate").addChild(m_plate.get());

    m_count = NumericalSelectWindow::create(NumericalSelectWindow::Owned);
    Tovix2dEx::child(*this, "node_win_numerical_input").addChild(m_count.get());
    m_count->setVisible(true);
    m_count->enable(true);
    m_count->setDecideSe(-1);
    m_count->setAutoDisable(false);
    m_count->setItem(m_item);
    if (auto* name = m_count->findChild("lab_item_name")) {
      if (auto* itemIcon = m_count->findChild("spr_icon_item")) Corvane::Menu::Utils::centeringNameAndIcon(*name, *itemIcon, false);
    }
    // Seeds needed are rounded up, so the last one may be partly wasted. With a limit of 500, 490
    // stored and a gain of 4, 10 points remain and (10 + 3) / 4 gives 3 seeds; with 2 held the
    // upper end is 2. A value already above the limit counts as 0 remaining, and a gain of 0 skips
    // the division.
    const int remaining = std::max(0, m_max - m_raw);
    const int needed = m_gain > 0 ? (remaining + m_gain - 1) / m_gain : 0;
    const int held = static_cast<short>(SynGame_GetItemNum(m_item));
    m_count->setData(NumericalSelectWindow::Data(1, std::min(needed, held), 1, 0, held));
    m_count->setCallbackChanged([this](const NumericalSelectWindow::Data& d) { setValueAfter(d.value); });
    m_count->setCallbackDecided([this](int32_t n) { use(n); });
    m_count->setCallbackClosed([this] {
      // After a successful use the window has to stay until the result boxes are done, so only a
      // close without a use removes it here.
      if (!m_used) close();
    });
  }

  void setMonsterName() override {
    const MONSTER_INFO& m = getMonsterInfo();
    Tovix2dEx::child<tovix2d::Label>(*this, "node_choice_monster", "lab_name").setString(Ui::Utils::mesToUtf8(nameOf(m).data()));
  }

  // Two layouts share the place: a name beside an icon, or a centred name alone. One is hidden
  // whenever the other is shown.
  void setParameterName() override {
    tovix2d::Node& iconRow = Tovix2dEx::child(*this, "node_lab_icon");
    tovix2d::Label& center = Tovix2dEx::child<tovix2d::Label>(*this, "node_choice_monster", "lab_center");
    const bool withIcon = m_seed != nullptr && m_seed->icon >= 0;
    if (withIcon) {
      Tovix2dEx::child<tovix2d::Label>(iconRow, "lab_left").setString(m_name);
      center.setVisible(false);
      iconRow.setVisible(true);
    } else {
      center.setString(m_name);
      center.setVisible(true);
      iconRow.setVisible(false);
    }
  }

  void setValueBefore() override { afterOrBefore("node_value_before").setString(std::to_string(m_shown)); }

  // Sets the after label and m_preview for n seeds. With 490 stored, 510 shown, a limit of 500 and
  // a gain of 4, two seeds give 518 and a preview of 8; three would reach 502 stored, so the label
  // stops at 20 + 500 = 520 and the preview at 10.
  void setValueAfter(int n) override {
    setValueBefore();
    tovix2d::Label& after = afterOrBefore("node_value_after");
    bool colour = true;
    if (m_max < m_raw + m_gain * n) {
      after.setString(std::to_string(m_difference + m_max));
      m_preview = m_max - m_raw;
    } else if (m_item == kLevelItem && m_shown + n == 100) {
      after.setString("★");
      Corvane::Menu::Utils::setStarLavelColor(after, Corvane::Menu::Utils::eStarColorType::Normal);
      m_preview = m_gain * n;
      colour = false;
    } else {
      after.setString(std::to_string(m_shown + m_gain * n));
      m_preview = m_gain * n;
    }
    if (colour) {
      after.setTextColor(tovix2d::Color4B(0, 255, 0, 255));
      after.enableOutline(tovix2d::Color4B(0, 0, 0, 255), 2);
    }
    // When traits change the maximum HP, adding the gain to the shown value is not enough. The
    // gain is added to a copy, held to the cap, and run through the traits again. If 100 stored
    // shows as 110 and 110 stored as 121, a stored gain of 10 becomes a preview of 11.
    if (m_item == kHpSeed && hpAdjusted()) {
      MONSTER_INFO copy = getMonsterInfo();
      const int cap = static_cast<int>(EnmyKind_GetHpMaxByMonsterInfo(&copy) & 0xFFFF);
      copy.prm.hpmax = static_cast<int16_t>(std::min(copy.prm.hpmax + m_preview, cap));
      const FEAT feat = traitsOf(copy);
      const int shownMax = MnsPrm_GetHpMax(&copy.prm, &feat);
      after.setString(std::to_string(shownMax));
      m_preview = shownMax - m_shown;
    }
  }

  void bringToFront() override { setLocalZOrder(1); }
  void sendToBack() override { setLocalZOrder(-1); }
  // May drop the last reference to this window, so a callback that calls it has to hold one of its
  // own, as use does.
  void close() override { removeFromParent(); }
  void setCloseCallback(std::function<void()> callback) override { m_closeCallback = std::move(callback); }
  NumericalSelectWindow& countWindow() const override { return *m_count; }
  int previewedGain() const override { return m_preview; }

private:
  // Looks the monster up by uid on every call instead of keeping a pointer, and throws when there
  // is none.
  MONSTER_INFO& getMonsterInfo() const {
    return refOfThrow(SynGame_GetMonsterInfo(mUid), "SynGame_GetMonsterInfo(mUid)", kSource, __LINE__, "getMonsterInfo");
  }

  tovix2d::Label& afterOrBefore(const char* node) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*this, node), "lab_value");
  }

  // True when the traits turn the stored maximum HP into a different number; only then do the
  // preview and the result need the longer calculation.
  bool hpAdjusted() const {
    const MONSTER_INFO& m = getMonsterInfo();
    const FEAT feat = traitsOf(m);
    return MnsPrm_GetFeatAutoMaxHp(m.prm.hpmax, &feat) != m.prm.hpmax;
  }

  void use(int n) {
    // Read before the use, because the use can change the very value this test compares.
    const bool adjusted = m_item == kHpSeed && hpAdjusted();
    int gain = m_preview;
    // A failed use leaves m_used false and the window open, so the player can still close it
    // through the count window.
    if (!Accessor::useItemToMonster(gain, mUid, m_item, n)) return;
    m_used = true;
    MONSTER_INFO& m = getMonsterInfo();
    if (adjusted) {
      const FEAT feat = traitsOf(m);
      const int cap = static_cast<int>(EnmyKind_GetHpMaxByMonsterInfo(&m) & 0xFFFF);
      // The message should tell the rise the player sees, so it is taken from the new shown
      // maximum less the old one, still held in m_shown.
      gain = std::min(MnsPrm_GetHpMax(&m.prm, &feat), cap) - m_shown;
    }
    const auto name = nameOf(m);
    // The name and the number are placed in the macro buffers before the result message is fetched
    // below.
    SetMcrMesBuf(name.data(), static_cast<int>(MsgLen(name.data())), 28);
    SetMcrMesBuf_Num(gain, 64);
    tovix2d::RefPtr<SeedUseWindowImpl> self(this);
    const int item = m_item;
    // The steps run one after another: the result box closes, the none-left box follows if the
    // count is zero, then the owner's callback runs and the window goes. The captured self keeps
    // the window alive through all of them.
    notifyItemUseMsg(m_seed != nullptr ? m_seed->result : 0xFFFF)->setCallbackClose([self, item] {
      checkAndNotifyNoItem(item, 0, [self] {
        if (self->m_closeCallback) self->m_closeCallback();
        self->close();
      });
    });
  }

  int m_item;
  unsigned int mUid;
  const Seed* m_seed;
  tovix2d::RefPtr<tovix2d::Node> m_black;
  tovix2d::RefPtr<NumericalSelectWindow> m_count;
  tovix2d::RefPtr<Corvane::Menu::MonsterPlateFixedSize> m_plate;
  std::string m_name;
  // The value as the labels print it; m_raw is the stored one that the limit is compared with.
  // Both are read once when the window is set up and keep the state from before the use.
  int m_shown = 0;
  int m_raw = 0;
  int m_difference = 0;
  int m_gain = 0;
  int m_max = 0;
  // The gain for the count now chosen: stored points as a rule, shown points when traits alter the
  // maximum HP.
  int m_preview = 0;
  bool m_used = false;
  std::function<void()> m_closeCallback;
};

}  // namespace

tovix2d::RefPtr<SeedUseWindow> SeedUseWindow::create(int item, unsigned int uid) {
  tovix2d::RefPtr<SeedUseWindow> window = Tovix2dEx::createNode<SeedUseWindowImpl, SeedUseWindow>(item, uid);
  // Without a scene render tree the window is still returned, but it is attached to no layer.
  if (System::SceneRenderTree* tree = StaticInstance::mSceneRenderTree.get()) {
    tree->attach(System::SceneRenderTree::eLAYER_FRONT_2D, window.get());
  }
  return window;
}

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
