#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {

// The shape the skill, action, trait and item pages share: one entry of the opening list at a
// time in the pager's skill frame, stepping over the entries found, the window built anew at
// every step. Page is the page's public class, Window its window class.
template <class Page, class Window>
class DetailPage : public Page {
public:
  // numbers: the list's rows in display order, negative for entries not found.
  DetailPage(int number, std::vector<int> numbers) : m_numbers(std::move(numbers)), m_number(number) {
    const auto it = std::find(m_numbers.begin(), m_numbers.end(), number);
    m_position = it != m_numbers.end() ? static_cast<int>(it - m_numbers.begin()) : 0;
  }

  void initializeCallback() override {
    Page::initializeCallback();
    m_touchLayer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    if (m_touchLayer) this->addChild(m_touchLayer.get(), -1);
  }

  void setupCallback() override {
    this->setType(PagerSkill);
    buildWindow();
  }
  void scrollPrevPage() override { step(false); }
  void scrollNextPage() override { step(true); }
  bool hasBackButton() const override { return true; }
  tovix2d::Size getChildNodeSize() override { return m_window ? m_window->getWindowSize() : tovix2d::Size(0, 0); }

  int currentNumber() const { return m_number; }
  Window* window() const { return m_window.get(); }

protected:
  virtual bool isFound(int number) const = 0;
  // The skill page does not step while its notice is open.
  virtual bool canStep() const { return true; }

  void buildWindow() {
    tovix2d::Node& holder = Tovix2dEx::child(VOP_REF_OF_THROW(this->getRoot()), "node_win");
    holder.removeAllChildren();
    m_window = Window::create(m_number);
    holder.addChild(m_window.get());
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*m_window);
  }

private:
  void step(bool next) {
    if (!canStep()) return;
    const int n = static_cast<int>(m_numbers.size());
    for (int i = 0; n > 0 && i < n + 1; ++i) {
      if (next) {
        m_position = m_position >= n - 1 ? 0 : m_position + 1;
      } else {
        m_position = m_position <= 0 ? n - 1 : m_position - 1;
      }
      const int m = m_numbers.at(static_cast<std::size_t>(m_position));
      if ((m >= 0 && isFound(m)) || Helper::isLibraryAllFree()) {
        m_number = m;
        break;
      }
    }
    buildWindow();
  }

  std::vector<int> m_numbers;
  int m_number;
  int m_position = 0;
  tovix2d::RefPtr<tovix2d::Node> m_touchLayer;
  tovix2d::RefPtr<Window> m_window;
};

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
