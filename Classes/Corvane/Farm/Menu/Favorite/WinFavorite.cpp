/*
 * Turns uids or a party record into monster plates and lays them out from positions measured once
 * in the loaded scene. initializeCallback has to run before the setters, since it finds the nodes,
 * creates the plates and stores the original positions. setTeam feeds both the name line and the
 * plates, setTeamMember only the plates, and the text setters only the name line. Each layout
 * starts again from the stored positions, so repeated calls do not drift.
 */
#include "Corvane/Farm/Menu/Favorite/WinFavorite.h"

#include <array>
#include <cstring>
#include <utility>

#include "Corvane/Farm/Menu/Favorite.h"
#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace Favorite {
namespace {

using Corvane::Menu::MonsterPlateAndSimpleStatus;

constexpr int kPlateNum = 4;

class WinFavoriteImpl final : public WinFavorite {
public:
  explicit WinFavoriteImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    static const char* const kHolders[kPlateNum] = {"node_monster_plate01", "node_monster_plate02",
                                                    "node_monster_plate03", "node_monster_plate04"};
    tovix2d::Node& tree = nodeTree();
    for (int k = 0; k < kPlateNum; ++k) m_holders[k] = &Tovix2dEx::child(tree, kHolders[k]);
    m_label = &Tovix2dEx::child<tovix2d::Label>(tree, "lab_favorite");
    m_icon = &Tovix2dEx::child<tovix2d::Sprite>(tree, "spr_icon_party_standby");
    // Row start and spacing come from the first two holders alone; setPlates later places all four
    // by these values, at the height of the first.
    m_first = m_holders[0]->getPosition();
    m_distance = m_holders[1]->getPositionX() - m_holders[0]->getPositionX();
    m_labelX = m_label->getPositionX();
    for (int k = 0; k < kPlateNum; ++k) {
      m_plates[k] = MonsterPlateAndSimpleStatus::create(MonsterPlateAndSimpleStatus::Farm);
      m_holders[k]->addChild(m_plates[k].get());
      if (dynamic_cast<tovix2d::Scene*>(m_holders[k]) == nullptr) Tovix2dEx::adjustPosition(*m_plates[k]);
    }
  }

  void setTeam(int index) override {
    // The range check has to come before the cast to unsigned char below, which would turn an
    // index of 256 into record 0.
    if (index < 0 || index >= kPartySetNum || IsInvPartySet(index)) return;
    const PARTYSET_RECORD* record = SynGame_GetPartySetRecord(static_cast<unsigned char>(index));
    if (record == nullptr) return;
    setTeamName(record->name);
    setPlates(record->party);
  }

  void setTeamMember(const unsigned int* uids) override { setPlates(uids); }

  // The record promises no terminator within its 36 bytes.
  void setTeamName(const unsigned char* name) override {
    // The two bytes beyond the 36 copied stay zero and end the text even when the name fills its
    // whole field. A null name leaves the buffer all zero.
    std::array<unsigned char, 38> text{};
    if (name != nullptr) std::memcpy(text.data(), name, 36);
    setTeamName(Ui::Utils::mesToUtf8(text.data()));
  }

  void setTeamName(const std::string& text) override {
    m_label->setString(text);
    // Undoes any shift the label got when setIconAndText centred it together with the icon.
    m_label->setPositionX(m_labelX);
    m_icon->setVisible(false);
  }

  void setIconAndText(int kind, const std::string& text) override {
    m_label->setString(text);
    Ui::Utils::changeSprite(*m_icon, kind == 1 ? "2D/textures/icon_standby_01.png" : "2D/textures/icon_party_02.png");
    m_icon->setVisible(true);
    // Comes after the text and sprite changes, so that the centring works with their new sizes.
    Corvane::Menu::Utils::centeringNameAndIconPerfect(*m_label, *m_icon, m_labelX, false);
  }

  void setTouchedCallback(const std::function<void(unsigned int)>& f) override {
    for (auto& plate : m_plates) plate->setTapCallback(f);
  }

  // A place outside 0-3 throws std::out_of_range; a negative one becomes a huge index in the cast
  // and throws too.
  MonsterPlateAndSimpleStatus& plate(int k) override { return *m_plates.at(static_cast<size_t>(k)); }
  tovix2d::Node& holder(int k) override { return *m_holders.at(static_cast<size_t>(k)); }

private:
  void setPlates(const unsigned int* uids) {
    int shown = 0;
    for (int k = 0; uids != nullptr && k < kPlateNum; ++k) {
      const MONSTER_INFO* monster = uids[k] != 0 ? SynGame_GetMonsterInfo(uids[k]) : nullptr;
      // A skipped uid uses up no plate: {5, 0, 9, 0} with both monsters found fills plates 0 and
      // 1. A null array never enters the loop and hides all four.
      if (monster == nullptr) continue;
      m_plates[shown]->setMonsterInfo(*monster);
      m_plates[shown]->setVisible(true);
      ++shown;
    }
    for (int k = shown; k < kPlateNum; ++k) m_plates[k]->setVisible(false);
    // Adds half a spacing for each hidden plate. With a first x of 100, a spacing of 80 and two
    // shown, the row starts at 100 + 80 * 0.5 * 2 = 180; the plates at 180 and 260 share the
    // middle, 220, of the full row from 100 to 340.
    const float x = m_first.x + m_distance * 0.5f * static_cast<float>(kPlateNum - shown);
    for (int k = 0; k < kPlateNum; ++k) {
      m_holders[k]->setPosition(x + m_distance * static_cast<float>(k), m_first.y);
    }
  }

  InitializationParameter m_parameter;
  tovix2d::Label* m_label = nullptr;
  tovix2d::Sprite* m_icon = nullptr;
  std::array<tovix2d::Node*, kPlateNum> m_holders{};
  // Counted references, unlike the raw pointers above, which point into the node tree and are
  // valid only as long as it is.
  std::array<tovix2d::RefPtr<MonsterPlateAndSimpleStatus>, kPlateNum> m_plates;
  tovix2d::Vec2 m_first;
  float m_distance = 0.0f;
  float m_labelX = 0.0f;
};

}  // namespace

tovix2d::RefPtr<WinFavorite> WinFavorite::create() {
  return create(InitializationParameter("2D/scene/farm/kz_win_favorite.ccreator"));
}

tovix2d::RefPtr<WinFavorite> WinFavorite::create(const InitializationParameter& parameter) {
  return Tovix2dEx::createNode<WinFavoriteImpl, WinFavorite>(parameter);
}

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
