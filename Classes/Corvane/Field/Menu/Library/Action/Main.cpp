/*
 * Supplies the action page: the shared DetailPage does the stepping and window building, and this
 * code adds the test for which actions count as found.
 */
#include "Corvane/Field/Menu/Library/Action/Main.h"

#include <utility>

#include "Corvane/Field/Menu/Library/Action/WinAction.h"
#include "Corvane/Field/Menu/Library/DetailPage.h"
#include "GameData/SynGameLibrary.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Action {
namespace {

class MainImpl final : public DetailPage<Main, WinAction> {
public:
  MainImpl(int number, std::vector<int> numbers) : DetailPage(number, std::move(numbers)) {}

protected:
  // DetailPage asks this only for numbers of zero or more, so the list's negative rows never reach
  // the record.
  bool isFound(int number) const override { return SynGame_GetActionFoundRecord(number) != 0; }
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(int number, std::vector<int> numbers) {
  return Tovix2dEx::createNode<MainImpl, Main>(number, std::move(numbers));
}

}  // namespace Action
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
