/*
 * Supplies the trait page by giving DetailPage the trait window to build and the record that tells
 * which traits were found.
 */
#include "Corvane/Field/Menu/Library/Feature/Main.h"

#include <utility>

#include "Corvane/Field/Menu/Library/Feature/WinChara.h"
#include "Corvane/Field/Menu/Library/DetailPage.h"
#include "GameData/SynGameLibrary.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Feature {
namespace {

class MainImpl final : public DetailPage<Main, WinChara> {
public:
  MainImpl(int number, std::vector<int> numbers) : DetailPage(number, std::move(numbers)) {}

protected:
  // A trait whose record is 0 is passed over when stepping; negative rows are ruled out before
  // this is asked.
  bool isFound(int number) const override { return SynGame_GetFeatFoundRecord(number) != 0; }
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(int number, std::vector<int> numbers) {
  return Tovix2dEx::createNode<MainImpl, Main>(number, std::move(numbers));
}

}  // namespace Feature
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
