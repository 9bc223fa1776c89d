/*
 * Builds a header and a skill list, then turns what the player picks in the list into menu
 * actions. The list only records requests; update collects them on each call and either pushes a
 * child screen or starts closing this window. setup has to run before update or returnSetup, since
 * both use the list it creates without checking it.
 */
#include "Corvane/Field/Menu/Skill/Player/SkillMenu.h"

#include "Base/Exception.h"
#include "Corvane/FastAdventure/Menu/TargetList.h"
#include "Corvane/Field/Menu/DodozMenu.h"
#include "Corvane/Field/Menu/Skill/Player/Clothes/ChangeMain.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Skill/Player/Win2ListPlayerSkill.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Player {

namespace {

using Corvane::Menu::Skill::Player::Win2ListPlayerSkill;

constexpr const char* kSource = "Field/Menu/Skill/Player/SkillMenu";

class SkillMenuImpl final : public SkillMenu {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/player_skill/kz_menu_player_skill.ccreator";
  }

  void setup() override {
    setupCloseButton(true, false);
    tovix2d::RefPtr<Corvane::Menu::Header> header = Corvane::Menu::Header::create();
    header->setTitleName(Ui::Utils::message(4, 27, 0));
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_header");
    holder.addChild(header.get());
    // A header placed directly under a scene skips the position adjustment; under an ordinary
    // holder node it gets it.
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*header);
    creator::AnimationManager& animation =
        ::refOfThrow(animationManager(), "animationManager()", kSource, __LINE__, "setup");
    m_list = Win2ListPlayerSkill::create(
        InitializationParameter(Tovix2dEx::child(*getRootNode(), "prefab_win_2list_description_btn"), animation), this);
  }

  int32_t update() override {
    // A nonzero base result ends the call before the list is asked, so its requests are not taken
    // in this call.
    const int32_t result = WindowBase::update();
    if (result != 0) return result;
    // These tests are independent rather than an else chain, so several requests found in one call
    // are each carried out, in this order.
    if (m_list->takeRequest(Win2ListPlayerSkill::Dodoz)) pushChild(DodozMenu::create());
    if (m_list->takeRequest(Win2ListPlayerSkill::Close)) setCloseProc();
    if (m_list->takeRequest(Win2ListPlayerSkill::Clothes)) pushChild(Clothes::ChangeMain::create());
    if (m_list->takeRequest(Win2ListPlayerSkill::FastAdventure)) pushChild(FastAdventure::Menu::TargetList::create());
    return 0;
  }

  void returnSetup() override { m_list->listUpdate(); }

  void enable(bool on) override {
    WindowBase::enable(on);
    // The list may not exist yet when this runs before setup. Pausing is the opposite of enabling,
    // so enable(false) passes true.
    if (m_list) m_list->setPause(!on);
  }

private:
  // Assigns the same values as setSubScreenSettings, so a change there has to be repeated here to
  // keep the sub screens alike. They are set before the push so that the manager receives a
  // configured screen.
  void pushChild(tovix2d::RefPtr<Corvane::Menu::Base> child) {
    child->m_menuId = 0;
    child->m_closeTargetId = 1;
    child->m_openEffect = 1;
    child->m_closeEffect = 1;
    child->m_keepLowerVisible = false;
    child->m_isPreset = false;
    child->m_forceBackButton = false;
    child->m_ownTouchBlock = true;
    getMenuManager()->push(child);
  }

  tovix2d::RefPtr<Win2ListPlayerSkill> m_list;
};

}  // namespace

tovix2d::RefPtr<SkillMenu> SkillMenu::create() {
  return tovix2d::RefPtr<SkillMenu>(&Tovix2dEx::createNodeRef<SkillMenuImpl>());
}

}  // namespace Player
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
