/*
 * Lets the player choose the monsters of one favourite on the farm formation and then moves on to
 * the name input. initializeCallback builds the formation from the working set and the kept
 * monsters, setup puts it under the scene's root, and the updater drives it. The decide callback
 * writes the chosen row back into the same set and pushes the name window, which shares that set
 * and the message callback.
 */
#include "Corvane/Farm/Menu/Favorite/MemberOrganizeForFavorite.h"

#include <memory>
#include <vector>

#include "Corvane/Farm/Menu/Favorite/MenuTeamName.h"
#include "Corvane/Farm/Menu/FavoritePartySet.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace Favorite {
namespace {

using Corvane::Menu::MonsterFormation;
using Corvane::Menu::MonsterFormationUpdater;
using Corvane::Menu::MonsterPlateInfo;

class MemberOrganizeForFavoriteImpl final : public MemberOrganizeForFavorite {
public:
  explicit MemberOrganizeForFavoriteImpl(FavoritePartySet& set) : m_set(set) {}

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }

  void initializeCallback() override {
    WindowBase::initializeCallback();
    std::vector<MonsterPlateInfo> row = Corvane::Menu::makeMonsterPlateInfosByPartySetRecordSaveData(m_set.data());
    const std::vector<MonsterPlateInfo> none;
    // The second row is empty throughout, since a favourite has one row only.
    std::vector<const MONSTER_INFO*> kept = Corvane::Menu::makeMonsterInfosByKeepSaveData(row, none);
    m_formation = MonsterFormation::create(kept, row, none, [this] { return getMenuManager(); }, false, true);
    Corvane::Menu::Formation::Window& window = m_formation->formationWindow();
    window.setDecideCallback([this](Corvane::Menu::Formation::Window&) { decide(); });
    window.showDecideButtonWhenChanged(true);
    m_updater = MonsterFormationUpdater::create(*this, window, *m_formation);
  }

  // Unlike the party organize, leaving stays possible with an empty row.
  void setup() override {
    setupCloseButton(false, true);
    tovix2d::Node* root = getRootNode();
    Corvane::Menu::addFormationTo(root != nullptr ? *root : nodeTree(), *m_formation);
  }

  int32_t update() override { return m_updater ? m_updater->update() : WindowBase::update(); }

  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_formation) m_formation->enable(on);
  }

  void setMessageCallback(const MessageCallback& f) override { m_message = f; }
  MonsterFormation& formation() override { return *m_formation; }

private:
  void decide() {
    // Clearing first keeps no uid of an earlier, longer row. With places 0 and 2 filled, the uids
    // go to 0 and 1, and the rest stay as clearPartyUid left them.
    m_set.clearPartyUid();
    int place = 0;
    for (const MonsterPlateInfo& info : m_formation->formationWindow().party()) {
      if (info.field != nullptr) m_set.setPartyUid(place++, info.field->uid);
    }
    enable(false);
    // A favourite only names monsters: the sleep state of the kept ones stays as it was.
    m_formation->restoreSleep();
    Corvane::Menu::Manager* manager = getMenuManager();
    // The set already holds the new row at this point; without a manager only the name input is
    // left out.
    if (manager == nullptr) return;
    tovix2d::RefPtr<MenuTeamName> input = MenuTeamName::create(m_set);
    input->setMessageCallback(m_message);
    input->m_menuId = 0;
    input->m_closeTargetId = 2;
    input->m_ownTouchBlock = true;
    manager->push(input);
  }

  // Held by reference: the set must outlive this window, and the name window is given the same
  // one.
  FavoritePartySet& m_set;
  tovix2d::RefPtr<MonsterFormation> m_formation;
  // Declared after the formation, so it is destroyed before the formation it was created with.
  std::unique_ptr<MonsterFormationUpdater> m_updater;
  MessageCallback m_message;
};

}  // namespace

tovix2d::RefPtr<MemberOrganizeForFavorite> MemberOrganizeForFavorite::create(FavoritePartySet& set) {
  return Tovix2dEx::createNode<MemberOrganizeForFavoriteImpl, MemberOrganizeForFavorite>(set);
}

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
