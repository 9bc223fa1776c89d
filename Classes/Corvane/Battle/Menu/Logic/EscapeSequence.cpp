/*
 * Runs the flee command as a single step whose outcome is `result().decided`. `onStart` clears it,
 * `onBegin` sets it, and a No or the time-out clears it again. Without the confirmation rule the
 * run finishes inside `onBegin`; with it, the message box's callback finishes it later. The flag
 * given to `finish` is true on each of these paths, so it tells nothing about fleeing.
 */
#include "Corvane/Battle/Menu/Logic/EscapeSequence.h"

#include "Battle/Btl.h"
#include "Corvane/Battle/Menu/Object/Status.h"
#include "Corvane/Battle/Menu/TimeLimit.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace EscapeSequence {
namespace {

using Corvane::Menu::Window::NoticeWindow;
using Object::Status;

// The rule under which a flee forfeits the battle: the player is asked first.
constexpr uint64_t kRuleConfirmEscape = 32;

class Runner_Impl final : public Runner {
public:
  ~Runner_Impl() override { closeQuestion(); }

  bool isAsking() const override { return m_question != nullptr; }

  void timeLimit() override {
    result().decided = false;
    if (!m_question) return;
    closeQuestion();
    finish(true);
  }

protected:
  std::optional<Sequence> onStart() override {
    result().decided = false;
    // `start` has just shown the back button, so it has to be hidden here, not earlier.
    showBack(false);
    if (Status* status = objects().status.get()) status->setEnable(false, true);
    return ConfirmEscape;
  }

  void onFinish(bool /*decided*/) override {
    if (!result().decided) return;
    if (Status* status = objects().status.get()) status->hideAllArrows();
  }

  void onBegin(Sequence /*s*/) override {
    // Yes is the default, on which both the immediate finish and a press of Yes rely.
    result().decided = true;
    if (Btl_GetRule(kRuleConfirmEscape) == 0) {
      finish(true);
      return;
    }
    m_question = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::No, NoticeWindow::Yes},
                                                          true, true);
    m_time = TimeLimit::create();
    m_time->setup();
    const tovix2d::Size frame = m_time->getWindowSize();
    // Position within the box, taken from the timer's own size: a 100 by 40 frame gives (-35, 44).
    m_time->setPosition(65.0f - frame.width, frame.height * 0.5f + 24.0f);
    m_question->addChild(m_time.get());
    m_question->setText(Ui::Utils::message(1, 1, 29));
    m_question->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::No) result().decided = false;
      finish(true);
    });
  }

  void onEnd(Sequence /*s*/) override {
    if (!m_question) return;
    closeQuestion();
    if (Status* status = objects().status.get()) status->setArrowsGray(false);
  }

private:
  void showBack(bool shown) {
    if (Corvane::Menu::Button::Back* back = objects().backButton.get()) {
      back->setVisible(shown);
      back->enable(shown);
    }
  }

  void closeQuestion() {
    if (!m_question) return;
    // The window may be inside its own press when it reports; it removes itself after that.
    tovix2d::RefPtr<NoticeWindow> question = std::move(m_question);
    question->setCallback(nullptr);
    question->close();
    m_time = nullptr;
  }

  tovix2d::RefPtr<NoticeWindow> m_question;
  tovix2d::RefPtr<TimeLimit> m_time;
};

}  // namespace

std::shared_ptr<Runner> Runner::create() { return std::make_shared<Runner_Impl>(); }

}  // namespace EscapeSequence
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
