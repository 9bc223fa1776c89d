/*
 * Shows the child candidates of a chosen parent pair as icons and reports which one is tapped. The
 * window builds its icons on the scene's numbered nodes; setChild reads the parents and candidates
 * from the shared record and hands each candidate to its icon with the higher parent rank. The
 * icon copies the candidate, resets its plate and sets arrow, rank letter and badge. A tap travels
 * from the plate's listener through the icon's callback to select, which moves the blink and calls
 * the owner's callback.
 */
#include "Corvane/Coupling/Menu/Coupling/ChildListWindow.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Icon/New.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Se.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameLibrary.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

// Indexed by rank: 0 and 1 share F, 8 and 9 share SS. Index 7 is S, so kRedRank turns S and above
// red.
constexpr const char* kRankLetters[] = {"F", "F", "E", "D", "C", "B", "A", "S", "SS", "SS"};
constexpr int kRedRank = 7;

// The position is adjusted only when the holder is not itself a Scene.
void addAdjusted(tovix2d::Node& holder, tovix2d::Node& node) {
  holder.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(node);
}

class ChildListIconImpl final : public ChildListIcon {
public:
  explicit ChildListIconImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    // Created without a monster; setMonsterInfo supplies one through resetMonsterPlateInfo.
    m_plate = Corvane::Menu::MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(nullptr, nullptr));
    m_plate->setName("monster_plate");
    m_plate->setVisibleSizeIcon(true);
    m_plate->setBlink(false, false);
    m_plate->enableTouch(false);
    addAdjusted(Tovix2dEx::child(*this, "node_monster_plate_01"), *m_plate);
    // The arrow's loop is started once here; setMonsterInfo later changes only its visibility.
    if (animationManager() != nullptr) {
      animationManager()->playAnimationClip(&Tovix2dEx::child(*this, "node_arrow"), "w_arrow_up",
                                            creator::AnimationClip::WrapMode::Loop);
    }
    m_new = Corvane::Menu::Icon::New::create();
    Tovix2dEx::child(*this, "node_icon_new").addChild(m_new.get());
    setVisible(false);
  }

  void setMonsterInfo(const MONSTER_INFO& child, int parentRank, int /*spare*/) override {
    setVisible(true);
    // Copied before the other steps because they read m_info, not the caller's record.
    m_info = child;
    // A listener of an earlier candidate would tap twice.
    if (m_listener) m_listener->removeFromEventDispatcher();
    m_plate->resetMonsterPlateInfo(Corvane::Menu::MonsterPlateInfo(m_info, nullptr));
    // Attached after the reset, to the touch node the plate has then, and kept so that the next
    // call can remove it.
    m_listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
        Corvane::Menu::Button::Utility::createAndAddEventListener(m_plate->touchNode(), [this](tovix2d::Node&) {
          Corvane::Menu::Se::playDecide();
          if (m_onTap) m_onTap();
        }));
    const int rank = EnmyKind_GetRank(m_info.kind, m_info.step, m_info.couple_plus);
    // The child must rank strictly higher: with parents of rank 4 and 6, parentRank is 6, so a
    // child of rank 6 gets no arrow and one of rank 7 gets the arrow and a red S.
    Tovix2dEx::child(*this, "node_arrow").setVisible(parentRank < rank);
    auto& letter = Tovix2dEx::child<tovix2d::Label>(*this, "lab_rank");
    letter.setString(rankLetter(rank));
    letter.setTextColor(rank < kRedRank ? tovix2d::Color4B(255, 245, 0, 255) : tovix2d::Color4B(255, 0, 0, 255));
    Tovix2dEx::child(*this, "node_icon_new").setVisible(SynGame_GetMonsterNakamaRecord(m_info.kind, m_info.step) == 0);
  }

  void setTapCallback(std::function<void()> callback) override { m_onTap = std::move(callback); }
  Corvane::Menu::MonsterPlate& plate() override { return *m_plate; }

private:
  InitializationParameter m_parameter;
  MONSTER_INFO m_info{};
  tovix2d::RefPtr<Corvane::Menu::MonsterPlate> m_plate;
  tovix2d::RefPtr<Corvane::Menu::Icon::New> m_new;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  std::function<void()> m_onTap;
};

class ChildListWindowImpl final : public ChildListWindow {
public:
  explicit ChildListWindowImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    for (int i = 0; i < kIconNum; ++i) {
      // Node names count from 01, while i and the reported index count from 0:
      // prefab_child_list_10 belongs to index 9.
      char name[32];
      std::snprintf(name, sizeof(name), "prefab_child_list_%02d", i + 1);
      tovix2d::RefPtr<ChildListIcon>& icon = m_icons[static_cast<size_t>(i)];
      icon = ChildListIcon::create(InitializationParameter(Tovix2dEx::child(*this, name), *animationManager()));
      // The icon takes the place of its node: it keeps that node's name for lookups.
      icon->setName(name);
      icon->setTapCallback([this, i] { select(i); });
    }
    Tovix2dEx::child(*this, "node_decision").setVisible(false);
  }

  void setChild(CouplingData& data) override {
    // Checked first, because the parent records are dereferenced below.
    if (!data.isSetParents()) {
      for (auto& icon : m_icons) icon->setVisible(false);
      return;
    }
    const MONSTER_INFO& father = VOP_REF_OF_THROW(data.GetFatherMonsInfo());
    const MONSTER_INFO& mother = VOP_REF_OF_THROW(data.GetMotherMonsInfo());
    const unsigned parentRank =
        std::max(static_cast<unsigned>(EnmyKind_GetRank(father.kind, father.step, father.couple_plus)),
                 static_cast<unsigned>(EnmyKind_GetRank(mother.kind, mother.step, mother.couple_plus)));
    for (int i = 0; i < kIconNum; ++i) {
      const MONSTER_INFO& child = ::refOfThrow(data.CreateChildParam(i), "coupling_data.CreateChildParam(i)",
                                               __FILE__, __LINE__, __func__);
      ChildListIcon& icon = *m_icons[static_cast<size_t>(i)];
      // A kind below 1 marks an empty place. Only that icon is hidden and the loop goes on, so the
      // others keep the index that CreateChildParam was given.
      if (child.kind < 1) {
        icon.setVisible(false);
      } else {
        icon.setMonsterInfo(child, static_cast<int>(parentRank), i);
      }
    }
  }

  void setSelectCallback(std::function<void(int)> callback) override { m_onSelect = std::move(callback); }
  // at() throws std::out_of_range for an index outside 0 to 9; a negative one becomes a huge
  // size_t and throws as well.
  ChildListIcon& icon(int index) override { return *m_icons.at(static_cast<size_t>(index)); }

private:
  // Hidden icons are passed over. The blink is settled before the callback runs, so the owner
  // finds the new mark already in place.
  void select(int index) {
    for (int i = 0; i < kIconNum; ++i) {
      ChildListIcon& icon = *m_icons[static_cast<size_t>(i)];
      if (icon.isVisible()) icon.plate().setBlink(i == index, false);
    }
    if (m_onSelect) m_onSelect(index);
  }

  InitializationParameter m_parameter;
  std::array<tovix2d::RefPtr<ChildListIcon>, kIconNum> m_icons;
  std::function<void(int)> m_onSelect;
};

}  // namespace

// A rank outside the table gives an empty string, never null, so the result can go straight into
// setString.
const char* ChildListIcon::rankLetter(int rank) {
  return rank >= 0 && rank < static_cast<int>(std::size(kRankLetters)) ? kRankLetters[rank] : "";
}

tovix2d::RefPtr<ChildListIcon> ChildListIcon::create(InitializationParameter parameter) {
  return Tovix2dEx::createNode<ChildListIconImpl, ChildListIcon>(std::move(parameter));
}

tovix2d::RefPtr<ChildListWindow> ChildListWindow::create(InitializationParameter parameter) {
  return Tovix2dEx::createNode<ChildListWindowImpl, ChildListWindow>(std::move(parameter));
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
