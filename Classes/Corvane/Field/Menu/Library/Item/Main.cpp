/*
 * Supplies the item page: DetailPage keeps the position and rebuilds the window, while this code
 * names the item window and the found test.
 */
#include "Corvane/Field/Menu/Library/Item/Main.h"

#include <utility>

#include "Corvane/Field/Menu/Library/Item/WinItem.h"
#include "Corvane/Field/Menu/Library/DetailPage.h"
#include "GameData/SynGameItem.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Item {
namespace {

class MainImpl final : public DetailPage<Main, WinItem> {
public:
  MainImpl(int number, std::vector<int> numbers) : DetailPage(number, std::move(numbers)) {}

protected:
  // Stepping passes over an item whose record is 0; the number the page was opened with is shown
  // without this test.
  bool isFound(int number) const override { return SynGame_GetNewItemRecord(number) != 0; }
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(int number, std::vector<int> numbers) {
  return Tovix2dEx::createNode<MainImpl, Main>(number, std::move(numbers));
}

}  // namespace Item
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
