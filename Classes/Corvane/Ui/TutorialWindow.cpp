/*
 * Shows a tutorial page by page and leaves when the last one is done. The button listener and the
 * back-key callback only leave a mark, in m_touched or m_nextRequested; the page turns when update
 * next runs and finds it. setup connects both inputs and shows page 0, so it has to come before
 * the polling. Once the pages run out, update runs the end callback and sets the back state, which
 * later calls return straight away.
 */
#include "Corvane/Ui/TutorialWindow.h"

#include <memory>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Ui {

namespace {

constexpr unsigned char kGroup = 4;
constexpr unsigned char kFile = 83;
constexpr int kBackKeyLevel = 4;

class TutorialWindowImpl final : public TutorialWindow {
public:
  TutorialWindowImpl(std::vector<MSGID_tutorial> headings, std::vector<PageParam> pages)
      : m_headings(std::move(headings)), m_pages(std::move(pages)) {}
  // The back-key entry goes first, which unregisters it.
  ~TutorialWindowImpl() override { m_backKey.reset(); }

  InitializationParameter initializationParameter() override { return "2D/scene/tutorial/kz_menu_tutorial.ccreator"; }

  void setup() override {
    // A second call would add another listener and put page 0 back on screen while m_index stayed
    // where it was.
    if (m_isSetUp) return;
    m_isSetUp = true;
    Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(*this, "node_btn_decision"),
                                                     [this](tovix2d::Node& node) { m_touched = &node; });
    showPage(0);
    Menu::Se::playOpenWindow();
    m_backKey->set([this] { m_nextRequested = true; }, kBackKeyLevel);
    m_backKey->enable();
  }

  int32_t update() override {
    if (getProc() == Back || getProc() == Close) return getProc();
    // A tap counts once its press feedback has run out, so taps within one press turn one page.
    const bool tapped = m_touched != nullptr && m_touched->getNumberOfRunningActions() == 0;
    if (!tapped && !m_nextRequested) return 0;
    // Both marks go together, so a tap and a back key waiting in the same call turn one page, not
    // two. A back key that comes while the press feedback still runs uses up that tap as well.
    m_nextRequested = false;
    m_touched = nullptr;
    ++m_index;
    if (m_index < static_cast<int>(m_pages.size())) {
      Menu::Se::playOpenWindow();
      showPage(m_index);
      return 0;
    }
    // The callback is optional. It runs before the back state is set; from then on the test at the
    // top of update returns early, which keeps it to a single run.
    if (m_onEnd) m_onEnd();
    Menu::Se::playDecide();
    m_backKey->disable();
    setBackProc();
    return getProc();
  }

  void setEndCallback(std::function<void()> callback) override { m_onEnd = std::move(callback); }
  const std::vector<MSGID_tutorial>& messages() const override { return m_headings; }
  const std::vector<PageParam>& pages() const override { return m_pages; }
  // After the last page this equals the page count: with 3 pages it goes 0, 1, 2 and ends at 3.
  int pageIndex() const override { return m_index; }

private:
  tovix2d::Label& label(const char* name) { return Tovix2dEx::child<tovix2d::Label>(*this, name); }

  void showPage(int i) {
    // Needs 0 <= i < page count. update tests the index before calling, and create refuses an
    // empty page list, which makes page 0 valid in setup.
    const auto page = static_cast<size_t>(i);
    label("lab_index").setString(Utils::message(kGroup, kFile, static_cast<unsigned short>(m_headings.at(page))));
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_tutorial_img");
    // The holder is emptied first, or the pictures of earlier pages would pile up under the new
    // one.
    holder.removeAllChildren();
    if (tovix2d::RefPtr<tovix2d::Sprite> picture = Utils::createSpriteFromSingle(m_pages[page].picture)) {
      holder.addChild(picture.get());
      if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*picture);
    }
    label("lab_text").setString(Utils::message(kGroup, kFile, static_cast<unsigned short>(m_pages[page].number)));
    const bool last = page + 1 >= m_pages.size();
    Tovix2dEx::child(*this, "spr_txt_ok").setVisible(last);
    Tovix2dEx::child(*this, "spr_txt_next").setVisible(!last);
  }

  std::vector<MSGID_tutorial> m_headings;
  std::vector<PageParam> m_pages;
  int m_index = 0;
  // Not owned; null while no tap is waiting.
  tovix2d::Node* m_touched = nullptr;
  bool m_nextRequested = false;
  bool m_isSetUp = false;
  std::unique_ptr<System::BackKeyCallback> m_backKey = System::BackKeyCallback::create();
  std::function<void()> m_onEnd;
};

}  // namespace

tovix2d::RefPtr<TutorialWindow> TutorialWindow::create(std::vector<MSGID_tutorial> headings,
                                                       std::vector<PageParam> pages) {
  // Each page shows its own heading: a shorter list would be read past its end.
  VOP_THROW_IF(headings.size() < pages.size());
  // The first page is shown at once: a window without one would read past its pages.
  VOP_THROW_IF(pages.empty());
  return Tovix2dEx::createNode<TutorialWindowImpl, TutorialWindow>(std::move(headings), std::move(pages));
}

}  // namespace Ui
}  // namespace Corvane
