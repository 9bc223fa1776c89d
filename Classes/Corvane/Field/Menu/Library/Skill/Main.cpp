/*
 * Joins the paging frame to the skill-set window. DetailPage holds the number and the list, while
 * this class tells it which sets count as found and refuses a step while a help notice is open. In
 * the other direction it passes the pager's state to the window: enabling also pauses or resumes
 * the row list.
 */
#include "Corvane/Field/Menu/Library/Skill/Main.h"

#include <utility>

#include "Corvane/Field/Menu/Library/DetailPage.h"
#include "Corvane/Field/Menu/Library/Skill/WinSkill.h"
#include "GameData/SynGameLibrary.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Skill {
namespace {

class MainImpl final : public DetailPage<Main, WinSkill> {
public:
  MainImpl(int number, std::vector<int> numbers) : DetailPage(number, std::move(numbers)) {}

  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_menu_pager.ccreator"; }

  // A row touched while a swipe is under way opens no notice.
  int32_t update() override {
    const int32_t result = Pager::update();
    // Refreshed on each update because the window starts with decisions off and cannot see the
    // swipe itself.
    if (window() != nullptr) window()->setDecideEnabled(!isSwiping());
    return result;
  }
  void enable(bool on) override {
    Pager::enable(on);
    if (window() != nullptr) window()->setListEnabled(on);
  }
  tovix2d::Vec2 getChildNodePosition() override {
    return window() != nullptr ? window()->getRootPosition() : tovix2d::Vec2(0, 0);
  }

protected:
  bool isFound(int number) const override { return SynGame_GetSkillFoundRecord(number) != 0; }
  bool canStep() const override { return window() == nullptr || !window()->isNoticeOpen(); }
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(int number, std::vector<int> numbers) {
  return Tovix2dEx::createNode<MainImpl, Main>(number, std::move(numbers));
}

}  // namespace Skill
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
