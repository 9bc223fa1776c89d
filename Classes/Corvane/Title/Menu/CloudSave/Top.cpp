/*
 * Shows the cloud choice list and turns the transfer flow's results into boxes and further
 * screens. A decided row disables the list and goes to m_flow; each update() then advances the
 * flow, and show() opens what it asks for and acknowledges it. The flow never touches the screen
 * itself, so show() is the one place where its results become visible.
 */
#include "Corvane/Title/Menu/CloudSave/Top.h"

#include <memory>
#include <string>

#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Title/Account.h"
#include "Corvane/Title/Menu/CloudSave/Boxes.h"
#include "Corvane/Title/Menu/CloudSave/CloudCopy.h"
#include "Corvane/Title/Menu/CloudSave/Download.h"
#include "Corvane/Title/Menu/CloudSave/Upload.h"
#include "GameData/SaveFileSystem.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CloudSave {
namespace {

using Row = Corvane::Menu::Choice::Item::Basic;

class TopImpl final : public Top {
public:
  TopImpl()
      : m_title(text(0)),
        m_account(Account::sharedOrNew(Account::AndroidConfig{})),
        m_flow(m_account, SaveFileSystem::Device()) {
    // Back to the title below, not further.
    m_closeTargetId = 0;
    m_backTargetId = 0;
  }

  std::string titleName() const override { return m_title; }
  // The third row is there only when the account can show the platform's saved-games screen.
  unsigned int itemNum() const override { return m_account != nullptr && m_account->canShowCloudSaveUI() ? 3 : 2; }
  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = itemNum();
    config.columnNum = 1;
    config.rowNum = itemNum();
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Row::create()); };
    config.isScroll = false;
  }

  void setupCallback() override {
    Corvane::Menu::Choice::Main* list = getChoice();
    if (list == nullptr) return;
    list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info); }, nullptr);
    list->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
    list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { decide(static_cast<int>(info.index)); });
  }

  int32_t update() override {
    const int32_t result = TitleAndChoice::update();
    // Runs before show(), so a result reached in this frame is also shown in it.
    m_flow.update(tovix2d::Director::getInstance()->getDeltaTime());
    show();
    return result;
  }

  int state() const override { return m_flow.state(); }

private:
  void setupRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<Row*>(info.item.get());
    if (row == nullptr) return;
    // The row titles are consecutive texts: index 0 takes text 4, index 1 text 5 and index 2 text
    // 6.
    row->setTitle(text(static_cast<unsigned short>(4 + info.index)));
    const bool on = m_flow.rowEnabled(static_cast<int>(info.index));
    row->setTitleGrayOut(!on);
    if (!on) row->setEnable(false, false);
  }

  void decide(int row) {
    if (!isEnable() || !m_flow.rowEnabled(row)) return;
    // Bars a second choice while the read runs; after a failure the box's action enables the list
    // again.
    enable(false);
    m_flow.decide(row);
    // The platform's screen is not waited for.
    if (row == SavedGamesRow) enable(true);
  }

  // The flow's boxes and screens, each once.
  void show() {
    const TopFlow::Shown& shown = m_flow.shown();
    // shown.waiting stays true for many frames, so the box is made only if none is up. The state
    // is read just then, while it still names the kind of read; it returns to kList before the
    // account answers.
    if (shown.waiting && !m_boxes.waiting()) {
      const bool upload = m_flow.state() == TopFlow::kReadForUpload;
      m_boxes.wait(upload ? 8 : 10, upload ? 7 : 11);
    }
    if (!shown.waiting) m_boxes.stopWaiting();
    // The flow raises at most one of these three requests in a frame, so the order of the tests
    // drops none.
    if (shown.failure != 0) {
      m_boxes.answer(0, static_cast<unsigned short>(shown.failure), [this] {
        setCloseProc();
        enable(true);
      });
    } else if (shown.confirmDownload) {
      // The box's action holds this copy itself, so a change of the flow's copy does not affect
      // the screen it opens.
      std::shared_ptr<InnerSaveData> copy = m_flow.copy();
      m_boxes.answer(10, 13, [this, copy] { push(Download::create(copy)); });
    } else if (shown.openUpload) {
      push(Upload::create(shown.uploadTime));
    }
    // Without this the next frame would open the same box or screen again.
    m_flow.acknowledge();
  }

  void push(tovix2d::RefPtr<Corvane::Menu::Base> next) {
    if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(next);
  }

  std::string m_title;
  std::shared_ptr<Account> m_account;
  // Must stay declared after m_account: members are built in declaration order, and the flow's
  // constructor is given that pointer.
  TopFlow m_flow;
  Boxes m_boxes;
};

}  // namespace

tovix2d::RefPtr<Top> Top::create() { return Tovix2dEx::createNode<TopImpl, Top>(); }

}  // namespace CloudSave
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
