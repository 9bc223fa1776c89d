/*
 * Puts a trophy's title and description into a message box and lets the caller step through a list
 * of trophies. setup() shows the starting trophy and update() reports Back straight away, so the
 * page does no work per frame. Stepping moves a position through the list, skips trophies not yet
 * obtained, and ends by opening a box for the current one.
 */
#include "Corvane/Field/Menu/Library/Trophy/Main.h"

#include <algorithm>
#include <utility>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Trophy {
namespace {

using Notice = Corvane::Menu::Window::NoticeWindow;

// Either of the two flags is enough to count as obtained.
bool obtained(int trophy) { return SynGame_GetTrophyBitFlg(trophy) != 0 || SynGame_GetTrophyBitFlg_new(trophy) != 0; }

class MainImpl final : public Main {
public:
  MainImpl(int trophy, std::vector<int> numbers) : m_numbers(std::move(numbers)), m_trophy(trophy) {
    // Searches the member because the argument has been moved from. With duplicates the first
    // match counts; a trophy not in the list is still shown, but stepping starts from row 0.
    const auto it = std::find(m_numbers.begin(), m_numbers.end(), trophy);
    m_position = it != m_numbers.end() ? static_cast<int>(it - m_numbers.begin()) : 0;
  }

  void setup() override { show(); }
  int32_t update() override { return Back; }

  void showPrevTrophy() override { step(false); }
  void showNextTrophy() override { step(true); }
  int currentTrophy() const override { return m_trophy; }

private:
  void step(bool next) {
    const int n = static_cast<int>(m_numbers.size());
    // The bound lets the search go round the whole list and still end when nothing qualifies;
    // m_trophy then stays and is shown again. An empty list skips the loop. With rows {4, 7, 9} at
    // position 2, next wraps to 0 and tests 4, then 7 if 4 is not obtained.
    for (int i = 0; n > 0 && i < n + 1; ++i) {
      if (next) {
        m_position = m_position >= n - 1 ? 0 : m_position + 1;
      } else {
        m_position = m_position <= 0 ? n - 1 : m_position - 1;
      }
      const int t = m_numbers.at(static_cast<std::size_t>(m_position));
      // The sign is tested first, so the flags are never read with a negative number.
      if ((t >= 0 && obtained(t)) || Helper::isLibraryAllFree()) {
        m_trophy = t;
        break;
      }
    }
    show();
  }

  void show() {
    tovix2d::RefPtr<Notice> box = Notice::createAndAddToFront2DLayer(Notice::WithIndex, {Notice::Close}, true, true);
    if (!box) return;
    const unsigned short t = static_cast<unsigned short>(m_trophy);
    // Title and description share the trophy's number and differ in the second message index, 3
    // and 4.
    box->setIndexText(Corvane::Ui::Utils::message(21, 3, t));
    box->setText(Corvane::Ui::Utils::message(21, 4, t));
  }

  std::vector<int> m_numbers;
  int m_trophy;
  int m_position = 0;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(int trophy, std::vector<int> numbers) {
  return Tovix2dEx::createNode<MainImpl, Main>(trophy, std::move(numbers));
}

}  // namespace Trophy
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
