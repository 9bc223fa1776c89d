#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Ui {

using MSGID_tutorial = int32_t;

// The paged tutorial window. Kept here until the title area exists: it holds its pages and
// closes on a tap, leaving the menus under it (as a back does).
class TutorialWindow : public Menu::Base {
public:
  struct PageParam {
    int32_t number = 0;
    std::string picture;
  };

  // One heading per page; fewer headings than pages are refused.
  static tovix2d::RefPtr<TutorialWindow> create(std::vector<MSGID_tutorial> messages, std::vector<PageParam> pages);

  void setup() override;
  int32_t update() override;

  const std::vector<MSGID_tutorial>& messages() const { return m_messages; }
  const std::vector<PageParam>& pages() const { return m_pages; }
  // Runs once, when the window goes.
  void setCloseCallback(std::function<void()> callback) { m_onClose = std::move(callback); }

  // Made through create; public for the node factory.
  TutorialWindow(std::vector<MSGID_tutorial> messages, std::vector<PageParam> pages);

private:
  std::vector<MSGID_tutorial> m_messages;
  std::vector<PageParam> m_pages;
  bool m_tapped = false;
  std::function<void()> m_onClose;
};

}  // namespace Ui
}  // namespace Corvane
