/*
 * Shows one row per party record and turns the list's events into plain int callbacks for the
 * owner. The list takes its row count and caption from the overrides here, and each row handed to
 * callbackListSetUp gets its text from SetFormationName. Selecting a row sets the description and
 * the button before the owner hears of it, while deciding only passes the index on.
 */
#include "Corvane/Farm/Menu/Favorite/Win2ListFavoriteTeam.h"

#include <utility>

#include "Corvane/Farm/Menu/Favorite.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace Favorite {
namespace {

constexpr int kTeamNameCaption = 6;

class Win2ListFavoriteTeamImpl final : public Win2ListFavoriteTeam {
public:
  explicit Win2ListFavoriteTeamImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    Win2ListDescriptionBtn::initializeCallback();
    setDescriptionButtonName(static_cast<Corvane::Menu::DescriptAndButton::eButton>(0));
  }

  unsigned int listNum() const override { return kPartySetNum; }
  bool isListScroll() const override { return false; }
  int miniPlateList() const override { return kTeamNameCaption; }

  void callbackListSetUp(const Corvane::Menu::List::ItemCallbackInfo& info) override {
    // A row of another item type makes the cast give null and is left without a name.
    if (auto* row = dynamic_cast<Corvane::Menu::TwoColumnList::Item::Basic*>(info.item.get())) {
      SetFormationName(*row, static_cast<int>(info.index));
    }
  }

  void callbackOnSelect(unsigned int index) override {
    const int i = static_cast<int>(index);
    // The first test wins: a record for which both checks hold gets message 39, one that is only
    // lacking gets 41, and the rest get 40.
    const uint16_t number = IsInvPartySet(i) ? 39 : IsLackPartySet(i) ? 41 : 40;
    setDescription(Ui::Utils::message(4, 22, number));
    setButtonActive(true);
    // The callback is optional; without it the description and button still follow the selection.
    if (m_select) m_select(i);
  }

  void callbackOnDecide(unsigned int index) override {
    if (m_decide) m_decide(static_cast<int>(index));
  }

  void setSelectCallback(IndexCallback f) override { m_select = std::move(f); }
  void setDecideCallback(IndexCallback f) override { m_decide = std::move(f); }

private:
  InitializationParameter m_parameter;
  IndexCallback m_select;
  IndexCallback m_decide;
};

}  // namespace

tovix2d::RefPtr<Win2ListFavoriteTeam> Win2ListFavoriteTeam::create(const InitializationParameter& parameter) {
  return Tovix2dEx::createNode<Win2ListFavoriteTeamImpl, Win2ListFavoriteTeam>(parameter);
}

}  // namespace Favorite
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
