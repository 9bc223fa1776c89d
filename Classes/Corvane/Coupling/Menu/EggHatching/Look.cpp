/*
 * Shows a countdown for each incubation place and turns a tap into the next step. Setup binds the
 * scene nodes of the five places and fills them once; after that update recomputes the places
 * holding an egg and switches nodes only when a state changes. The touch callback just records the
 * place in m_tapped, and the next update acts on it. A hatched egg sets the choice, the event flag
 * and the close request for the script, while an empty place pushes Select, which reads the place
 * back through the hatched menu index.
 */
#include "Corvane/Coupling/Menu/EggHatching/Look.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "Corvane/Coupling/Menu/EggHatching/Select.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "Script/ScriptCommands.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Date.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace EggHatching {

namespace {

// Equal to Main::kHatchedMenuChoice, so a hatched egg reports the same choice from either menu. It
// stays clear of the kinds 0 to 4 that Select reports for a newly placed egg.
constexpr int kHatchedChoice = 253;
constexpr int kHatchFlag = 2042;
constexpr std::array<const char*, EggHatchingUtil::kPlaceNum> kSlotNodes = {
    "prefab_egg_detail_01", "prefab_egg_detail_02", "prefab_egg_detail_03", "prefab_egg_detail_04",
    "prefab_egg_detail_05"};
// Indexed by egg kind, not by place; setupSlot checks the kind against the array size first.
constexpr std::array<const char*, EggHatchingUtil::kPlaceNum> kImages = {
    "2D/textures/ic_egg_white.png", "2D/textures/ic_egg_silver.png", "2D/textures/ic_egg_gold.png",
    "2D/textures/ic_egg_rainbow.png", "2D/textures/ic_egg_black.png"};

// Borrowed pointers into the scene, plus the state last shown, which update compares with the
// fresh one. An empty place keeps the default state.
struct Slot {
  tovix2d::Node* node = nullptr;
  tovix2d::Node* hatching = nullptr;
  tovix2d::Node* hatched = nullptr;
  tovix2d::Node* effect = nullptr;
  Tovix2dEx::EventListenerTouchOneByOne* listener = nullptr;
  int32_t state = Look::Incubating;
};

// A place is empty when it has no record or when the record's kind is kEmpty. Call this before
// refresh, which dereferences the record without a test.
bool holdsEgg(int i) {
  const EGG_INFO* egg = SynGame_GetEggInfo(i);
  return egg != nullptr && egg->egg_kind != EggHatchingUtil::kEmpty;
}

// Overwrites the start time in the game's own egg record, so later elapsed times count from this
// moment.
void stampNow(EGG_INFO& egg) {
  const tovix2d::Date& d = tovix2d::Date::getCurrentLocal();
  egg.second = d.second;
  egg.minute = d.minute;
  egg.hour = d.hour;
  egg.day = d.day;
  egg.month = d.month;
  egg.year = d.year;
}

class LookImpl final : public Look {
public:
  void setup() override {
    setupCloseButton(true, false);
    m_title = Corvane::Menu::Title::Main::create();
    tovix2d::Node& header = Tovix2dEx::child(*this, "header");
    header.addChild(m_title->getRootNode());
    // A header that is itself a scene gets no position adjustment for the title.
    if (dynamic_cast<tovix2d::Scene*>(&header) == nullptr) Tovix2dEx::adjustPosition(*m_title->getRootNode());
    m_title->setTitleName(Ui::Utils::message(4, 16, 1));
    for (int i = 0; i < EggHatchingUtil::kPlaceNum; ++i) setupSlot(i);
  }

  void enable(bool on) override { WindowBase::enable(on); }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    // A non-zero result from the base window ends the update here: no countdown and no tap
    // handling.
    if (result != 0) return result;
    if (m_tapped < 0) {
      for (int i = 0; i < EggHatchingUtil::kPlaceNum; ++i) {
        // Empty places are left alone, so the text and the enabled touch from setupSlot stay.
        if (!holdsEgg(i)) continue;
        // Runs on each pass, even without a state change, because it also rewrites the remaining
        // time.
        const int32_t state = refresh(i);
        Slot& s = m_slots.at(static_cast<std::size_t>(i));
        if (state == s.state) continue;
        s.state = state;
        if (state == Hatched) {
          showHatched(i);
        } else {
          // Reached for Incubating and Restarted alike: the egg is not ready, so its touch is
          // switched off.
          s.hatching->setVisible(true);
          s.hatched->setVisible(false);
          s.effect->setVisible(false);
          s.listener->setDisable(true, -1);
        }
      }
      return 0;
    }
    const int b = m_tapped;
    // Cleared before acting, so one tap is handled once and the countdown resumes after Select
    // returns.
    m_tapped = -1;
    // Stored before either branch: Select needs it to know which place to fill.
    EggHatchingUtil::SetHatchedMenuIndex(b);
    enable(false);
    if (m_slots.at(static_cast<std::size_t>(b)).state == Hatched && holdsEgg(b)) {
      ExtendScriptCommands::SetCloseMenu(false);
      EggHatchingUtil::SetHatchedMenuChoice(kHatchedChoice);
      SynGame_SetEvtBitFlg(kHatchFlag, 1);
      setCloseProc();
    } else if (getMenuManager() != nullptr) {
      getMenuManager()->push(Select::create());
    }
    return 0;
  }

  // Undoes the enable(false) that update made before pushing Select.
  void returnSetup() override { enable(true); }

  int32_t getSlotState(int slot) const override { return m_slots.at(static_cast<std::size_t>(slot)).state; }

private:
  void setupSlot(int i) {
    Slot& s = m_slots.at(static_cast<std::size_t>(i));
    s.node = &Tovix2dEx::child(*this, kSlotNodes.at(static_cast<std::size_t>(i)));
    s.hatching = &Tovix2dEx::child(*s.node, "node_egg_hatching");
    s.hatched = &Tovix2dEx::child(*s.node, "node_egg_hatched");
    s.effect = &Tovix2dEx::child(*s.hatched, "node_egg_effect_02");
    s.listener = Corvane::Menu::Button::Utility::createAndAddEventListener(*s.node, [this, i](tovix2d::Node&) {
      Corvane::Menu::Se::playDecide();
      m_tapped = i;
    });
    // Touch starts off and is switched on only by showHatched or, for an empty place, at the end
    // of this method.
    s.listener->setDisable(true, -1);
    if (holdsEgg(i)) {
      s.state = refresh(i);
      if (s.state == Hatched) {
        showHatched(i);
        return;
      }
      s.hatched->setVisible(false);
      unsigned char name[EggHatchingUtil::kNameBufferSize] = {};
      EggHatchingUtil::GetEggName(name, sizeof(name), i);
      Tovix2dEx::child<tovix2d::Label>(*s.hatching, "lab_egg_name").setString(Ui::Utils::mesToUtf8(name));
      const unsigned kind = SynGame_GetEggInfo(i)->egg_kind;
      if (kind < kImages.size()) {
        Ui::Utils::addSpriteFromSingle(Tovix2dEx::child(*s.node, "ic_egg"), kImages.at(kind), true, "spr_addsprite");
      }
      return;
    }
    s.hatching->setVisible(false);
    s.effect->setVisible(false);
    Tovix2dEx::child<tovix2d::Label>(*s.hatched, "lab_egg").setString(Ui::Utils::message(4, 16, 3));
    s.listener->setDisable(false, -1);
  }

  // The state of an egg's place now, with its time text; a start the clock cannot have
  // reached restarts the incubation from now.
  int32_t refresh(int i) {
    // Example: with a total of 7200 seconds and 3535 elapsed, rest is 3665, shown as 01:01:05.
    // With 7200 or more elapsed, rest is below 1, so the state is Hatched and rest becomes 0.
    Slot& s = m_slots.at(static_cast<std::size_t>(i));
    EGG_INFO& egg = *SynGame_GetEggInfo(i);
    const auto [valid, elapsed] = EggHatchingUtil::GetEggHatchedElapsedSecond(i);
    const long long total = EggHatchingUtil::GetEggHatchedSecondFromKind(egg.egg_kind);
    long long rest = total;
    int32_t state = Restarted;
    if (valid) {
      rest = total - elapsed;
      state = rest < 1 ? Hatched : Incubating;
      // Without this, an egg long overdue would give negative parts and print a negative time
      // instead of taking the finished text below.
      if (rest < 1) rest = 0;
    } else {
      // For this pass rest stays at the full total; the next refresh measures from the new start.
      stampNow(egg);
    }
    const int hours = static_cast<int>(rest / 3600);
    const int minutes = static_cast<int>((rest % 3600) / 60);
    const int seconds = static_cast<int>(rest % 60);
    if (hours != 0 || minutes != 0 || seconds != 0) {
      char text[32];
      std::snprintf(text, sizeof(text), "%02d:%02d:%02d", hours, minutes, seconds);
      Tovix2dEx::child<tovix2d::Label>(*s.hatching, "lab_time_value").setString(text);
    } else {
      Tovix2dEx::child<tovix2d::Label>(*s.hatched, "lab_egg").setString(Ui::Utils::message(4, 16, 4));
    }
    return state;
  }

  void showHatched(int i) {
    Slot& s = m_slots.at(static_cast<std::size_t>(i));
    s.hatching->setVisible(false);
    s.hatched->setVisible(true);
    s.effect->setVisible(true);
    // The effect is optional: without a manager or the clip, the egg is still shown and can be
    // tapped.
    if (creator::AnimationManager* anim = animationManager()) {
      if (anim->hasAnimationClip(s.effect, "w_button")) {
        anim->playAnimationClip(s.effect, "w_button", creator::AnimationClip::WrapMode::Loop);
      }
    }
    s.listener->setDisable(false, -1);
  }

  std::unique_ptr<Corvane::Menu::Title::Main> m_title;
  std::array<Slot, EggHatchingUtil::kPlaceNum> m_slots{};
  // Index of the place tapped since the last update, or -1 for none.
  int m_tapped = -1;
};

}  // namespace

tovix2d::RefPtr<Look> Look::create() { return Tovix2dEx::createNode<LookImpl, Look>(); }

}  // namespace EggHatching
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
