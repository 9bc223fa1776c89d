/*
 * Drives a plate that shows one monster on a status page and a run of resistance sub-pages. The
 * factories choose the scene and the filter that decides which traits are listed.
 * initializeCallback wires the touches and creates the child nodes; setMonster then fills the
 * status page, rebuilds m_tolerance and shows the plate. Arrows and swipes both end in onArrow,
 * which changes m_page and m_subPage and lets refreshPage redraw from them. A close tap is
 * finished later, in updateCallback, once the button's actions have run out.
 */
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Battle/FeatTbl.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterStatus/ListCharacteristic.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/MonsterStatus/Resistance.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

constexpr int kSlotNum = 20;
constexpr int kTraitRows = 10;
constexpr float kSwipeDistance = 50.0f;
// Every disable bit: the plate switches its buttons as a whole.
constexpr int kAllBits = ~0;

using TraitFilter = std::function<bool(int)>;

bool innateAndNoDuplicate(int id) { return Feat_IsCongenitalFeat(id) && !Feat_IsDuplicationFeat(id); }

// A two-digit format gives names such as lab_ability_type07 for n = 7. snprintf cuts a result
// longer than 47 characters, and the lookup would then search for the wrong name.
std::string numbered(const char* format, int n) {
  char name[48];
  std::snprintf(name, sizeof(name), format, n);
  return name;
}

class ChildDetailImpl final : public ChildDetail {
public:
  ChildDetailImpl(InitializationParameter parameter, TraitFilter filter)
      : m_parameter(std::move(parameter)), m_filter(std::move(filter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    m_tolerance.reserve(40);
    // Both pages listen for swipes and share m_swiped. A new touch clears the flag, so that each
    // touch can turn the page once.
    for (const char* page : {"node_plt_detail", "node_plt_resistance"}) {
      Tovix2dEx::EventListenerTouchOneByOne::create(Tovix2dEx::child(*this, page), 0)
          ->setCallbackMoved([this](tovix2d::Touch* touch, tovix2d::Node*) { onSwipe(*touch); })
          .setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) { m_swiped = false; });
    }
    namespace Btn = Corvane::Menu::Button::Utility;
    // These two listeners are kept so that setButtonEnable can switch them. The pager arrows below
    // are not kept, so setButtonEnable leaves paging as it is.
    m_closeListener = Btn::createAndAddEventListener(Tovix2dEx::child(*this, "node_btn_close"),
                                                     [this](tovix2d::Node& node) { onButton(0, node); });
    m_decideListener = Btn::createAndAddEventListener(Tovix2dEx::child(*this, "node_btn_decision"),
                                                      [this](tovix2d::Node& node) { onButton(1, node); });
    Btn::createAndAddEventListener(Tovix2dEx::child(*this, "node_pager_left"), [this](tovix2d::Node&) { onArrow(0); });
    Btn::createAndAddEventListener(Tovix2dEx::child(*this, "node_pager_right"), [this](tovix2d::Node&) { onArrow(1); });
    tovix2d::Node& status = Tovix2dEx::child(*this, "node_plt_detail");
    m_rankPlain = Corvane::Menu::MonsterStatus::Rank::create(
        InitializationParameter(Tovix2dEx::child(status, "node_rank", "prefab_rank"), *animationManager()));
    m_rankWithSex = Corvane::Menu::MonsterStatus::Rank::create(
        InitializationParameter(Tovix2dEx::child(status, "node_rank_icon_plus", "prefab_rank"), *animationManager()));
    m_plate = Corvane::Menu::MonsterPlateFixedSize::create();
    m_plate->setName("monster_plate");
    tovix2d::Node& plateHolder = Tovix2dEx::child(status, "node_monster_plate");
    plateHolder.addChild(m_plate.get());
    if (dynamic_cast<tovix2d::Scene*>(&plateHolder) == nullptr) Tovix2dEx::adjustPosition(*m_plate);
    tovix2d::Node& resistance = Tovix2dEx::child(*this, "node_plt_resistance");
    for (int n = 1; n <= kSlotNum; ++n) {
      m_slots[n - 1] = Corvane::Menu::MonsterStatus::ListCharacteristic::create();
      Tovix2dEx::child(resistance, numbered("node_list_characteristic%02d", n)).addChild(m_slots[n - 1].get());
    }
    refreshPage();
    setVisible(false);
    setButtonEnable(false);
  }

  void updateCallback(float /*dt*/) override {
    // The close button's node is watched until none of its actions is running, so that the plate
    // does not vanish in the middle of them. The pointer is cleared first, so one tap closes once.
    if (m_closingNode != nullptr && m_closingNode->getNumberOfRunningActions() == 0) {
      m_closingNode = nullptr;
      close();
    }
  }

  void setButtonEnable(bool enable) override {
    for (Tovix2dEx::EventListenerTouchOneByOne* l : {m_closeListener, m_decideListener}) {
      if (l != nullptr) l->setDisable(!enable, kAllBits);
    }
  }

  void setMonster(const MONSTER_INFO& m, bool withButtons) override {
    tovix2d::Node& status = Tovix2dEx::child(*this, "node_plt_detail");
    Tovix2dEx::child<tovix2d::Label>(status, "lab_name").setString(Ui::Utils::getMonsterName(m.kind));
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(status, "spr_icon_family_01"),
                            Corvane::Menu::Utils::getMNSTypeIconPath(m.kind));
    // The traits are gathered before the values because the maximum HP depends on them; the same
    // list later feeds showTraits.
    FEAT traits{};
    const int traitNum = Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, &m.prm.equip_info, &m,
                                               &traits);
    const auto* ip = &m.individual_param;
    const auto* fam = &m.family;
    const auto* of = &m.optional_feat;
    const int hp = MnsPrm_GetFeatAutoMaxHp(
        static_cast<uint16_t>(EnmyKind_GetHpMax(m.kind, m.step, m.couple_plus, of, ip, fam, false)), &traits);
    const std::pair<const char*, int> values[] = {
        {"node_lab_hp", hp},
        {"node_lab_mp", static_cast<uint16_t>(EnmyKind_GetMpMax(m.kind, m.step, m.couple_plus, of, ip, fam, false))},
        {"node_lab_attack",
         static_cast<uint16_t>(EnmyKind_GetKougekiMax(m.kind, m.step, m.couple_plus, of, ip, fam, false))},
        {"node_lab_defense",
         static_cast<uint16_t>(EnmyKind_GetSyubiMax(m.kind, m.step, m.couple_plus, of, ip, fam, false))},
        {"node_lab_agility",
         static_cast<uint16_t>(EnmyKind_GetSubayasaMax(m.kind, m.step, m.couple_plus, of, ip, fam, false))},
        {"node_lab_intelligence",
         static_cast<uint16_t>(EnmyKind_GetKashikosaMax(m.kind, m.step, m.couple_plus, of, ip, fam, false))},
    };
    for (const auto& [node, value] : values) Ui::Utils::setLabelNum(Tovix2dEx::child(status, node, "lab_value"), value);
    m_plate->setKind(m.kind, &m, false, false);
    m_rankPlain->setup(m);
    m_rankWithSex->setup(m);
    // Exactly one of the two rank nodes is visible: sex 0 or 1 shows node_rank_icon_plus, 2 and
    // above shows node_rank.
    Tovix2dEx::child(status, "node_rank").setVisible(m.sex >= 2);
    Tovix2dEx::child(status, "node_rank_icon_plus").setVisible(m.sex < 2);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(status, "spr_ic_gender_male"),
                            Corvane::Menu::Utils::getGenderIconPath(m.sex));
    auto& skill = Tovix2dEx::child<tovix2d::Label>(status, "lab_skill_detail");
    skill.setString(Ui::Utils::getSkillName(m.skill[0].id));
    // Skill id 0 stands for no skill, so the label is hidden whatever text it was given.
    skill.setVisible(m.skill[0].id != 0);
    showTraits(status, traits, traitNum);
    // Emptied first so that no entry of the previous monster can remain. m_subPage restarts at 0
    // because the new list may be shorter, while m_page is kept: a refill with the resistance page
    // open stays there.
    m_tolerance.clear();
    Corvane::Menu::MonsterStatus::createToleranceList(m_tolerance, m);
    m_subPage = 0;
    setVisible(true);
    setButtonEnable(withButtons);
    Tovix2dEx::child(*this, "node_button_set").setVisible(withButtons);
    refreshPage();
  }

  // Nothing is redrawn here; the page change shows when setMonster next calls refreshPage.
  // m_subPage also waits for setMonster to reset it.
  void close() override {
    m_page = 0;
    setVisible(false);
  }

  void setDecideCallback(std::function<void()> callback) override { m_onDecide = std::move(callback); }
  void setCloseCallback(std::function<void()> callback) override { m_onClose = std::move(callback); }
  int getPage() const override { return m_page; }
  int getSubPage() const override { return m_subPage; }

private:
  // Writes the accepted traits into consecutive rows. n counts accepted traits, not list
  // positions, so a rejected one leaves no gap: if the second of three is rejected, rows 01 and 02
  // are filled. Rows that the scene lacks are skipped.
  void showTraits(tovix2d::Node& status, const FEAT& traits, int count) {
    int n = 0;
    for (int i = 0; i < count && i < FEAT::kCount; ++i) {
      const int id = traits.id[i];
      if (!m_filter(id)) continue;
      ++n;
      if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(status, numbered("lab_ability_type%02d", n))) {
        label->setString(Ui::Utils::getTokuseiName(id));
      }
      if (auto* back = Tovix2dEx::findChild<tovix2d::Node>(status, numbered("spr_back%02d", n))) back->setVisible(true);
    }
    // Starts one past the last filled row: after 3 accepted traits, rows 4 to 11 are cleared, so
    // nothing of the previous monster stays visible.
    for (++n; n <= kTraitRows + 1; ++n) {
      if (auto* label = Tovix2dEx::findChild<tovix2d::Label>(status, numbered("lab_ability_type%02d", n))) {
        label->setString("");
      }
      if (auto* back = Tovix2dEx::findChild<tovix2d::Node>(status, numbered("spr_back%02d", n))) back->setVisible(false);
    }
  }

  // Rounds up: 27 entries give (27 + 19) / 20 = 2 sub-pages, 40 also give 2, and an empty list
  // gives 0.
  int subPageNum() const { return static_cast<int>((m_tolerance.size() + kSlotNum - 1) / kSlotNum); }

  void refreshPage() {
    Tovix2dEx::child(*this, "node_plt_detail").setVisible(m_page == 0);
    tovix2d::Node& resistance = Tovix2dEx::child(*this, "node_plt_resistance");
    resistance.setVisible(m_page == 1);
    if (m_page != 1) return;
    // Holds the longest case: two int values of 11 characters each, the slash and the terminator
    // make 24.
    char text[24];
    std::snprintf(text, sizeof(text), "%d/%d", m_subPage + 1, subPageNum());
    Tovix2dEx::child<tovix2d::Label>(resistance, "lab_page").setString(text);
    for (int i = 0; i < kSlotNum; ++i) {
      // On sub-page 1, slot 6 shows entry 26 and slot 7 would need entry 27, so with 27 entries
      // slot 7 and those after it are hidden.
      const size_t entry = static_cast<size_t>(m_subPage) * kSlotNum + static_cast<size_t>(i);
      const bool shown = entry < m_tolerance.size();
      m_slots[i]->setVisible(shown);
      if (shown) m_slots[i]->setTolerance(m_tolerance[entry]);
    }
  }

  // Positions run from the status page (0) to the last resistance sub-page (P).
  void onArrow(int direction) {
    // Paging wraps over last + 1 positions. With 27 entries last is 2: left from the status page
    // gives (0 + 2) % 3 = 2, the second sub-page, and right from there gives 3 % 3 = 0, the status
    // page. Adding last instead of subtracting 1 avoids a negative operand. An empty list makes
    // the modulus 1, so next is 0.
    const int last = subPageNum();
    const int position = m_page == 0 ? 0 : 1 + m_subPage;
    const int next = direction == 0 ? (position + last) % (last + 1) : (position + 1) % (last + 1);
    Corvane::Menu::Se::playPageSwitching();
    if (next == 0) {
      m_page = 0;
    } else {
      m_page = 1;
      m_subPage = next - 1;
    }
    refreshPage();
  }

  // One swipe per touch: the page turns once the finger has gone far enough.
  void onSwipe(const tovix2d::Touch& touch) {
    if (m_swiped) return;
    const float dx = touch.getLocation().x - touch.getStartLocation().x;
    if (std::fabs(dx) <= kSwipeDistance) return;
    m_swiped = true;
    // A finger moving right acts as the left arrow, one moving left as the right arrow.
    onArrow(dx > 0 ? 0 : 1);
  }

  // Both buttons are disabled before a callback runs, so a second tap is held off until the owner
  // calls setButtonEnable or setMonster again. m_closingNode is written after the close callback,
  // so that callback must not destroy this object.
  void onButton(int button, tovix2d::Node& node) {
    setButtonEnable(false);
    if (button == 1) {
      Corvane::Menu::Se::playDecide();
      if (m_onDecide) m_onDecide();
      return;
    }
    Corvane::Menu::Se::playClose();
    if (m_onClose) m_onClose();
    m_closingNode = &node;
  }

  InitializationParameter m_parameter;
  TraitFilter m_filter;
  int m_page = 0;
  // Zero-based. It keeps its last value while the status page is shown, where onArrow ignores it.
  int m_subPage = 0;
  bool m_swiped = false;
  std::vector<unsigned char> m_tolerance;
  tovix2d::RefPtr<Corvane::Menu::MonsterStatus::Rank> m_rankPlain;
  tovix2d::RefPtr<Corvane::Menu::MonsterStatus::Rank> m_rankWithSex;
  tovix2d::RefPtr<Corvane::Menu::MonsterPlateFixedSize> m_plate;
  Tovix2dEx::EventListenerTouchOneByOne* m_closeListener = nullptr;
  Tovix2dEx::EventListenerTouchOneByOne* m_decideListener = nullptr;
  std::array<tovix2d::RefPtr<Corvane::Menu::MonsterStatus::ListCharacteristic>, kSlotNum> m_slots;
  tovix2d::Node* m_closingNode = nullptr;
  std::function<void()> m_onDecide;
  std::function<void()> m_onClose;
};

constexpr const char* kOwnScene = "2D/scene/mix/kz_plt_child_detail.ccreator";

tovix2d::RefPtr<ChildDetail> make(Tovix2dEx::CreatorHelper::InitializationParameter parameter, TraitFilter filter) {
  return Tovix2dEx::createNode<ChildDetailImpl, ChildDetail>(std::move(parameter), std::move(filter));
}

}  // namespace

tovix2d::RefPtr<ChildDetail> ChildDetail::create() { return make(kOwnScene, innateAndNoDuplicate); }
tovix2d::RefPtr<ChildDetail> ChildDetail::createForCouplingBefore() { return make(kOwnScene, innateAndNoDuplicate); }
// The filter accepts every id, so here only count and FEAT::kCount limit what showTraits goes
// through.
tovix2d::RefPtr<ChildDetail> ChildDetail::createForCouplingAfter(InitializationParameter parameter) {
  return make(std::move(parameter), [](int) { return true; });
}
tovix2d::RefPtr<ChildDetail> ChildDetail::create(InitializationParameter parameter) {
  return make(std::move(parameter), innateAndNoDuplicate);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
