/*
 * Shows the time left since a given start and switches to a result view when it runs out. Every
 * update works out the rest anew, so the display follows the clock and not a counter of its own.
 * The button of the result view only runs the owner's callback, and replacing this window is left
 * to the owner.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Progress.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Icon/Chara.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/RecordAccess.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Date.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Scene {

namespace {

class ProgressImpl final : public Progress {
public:
  explicit ProgressImpl(long begin)
      : m_begin(begin), m_separator(Ui::Utils::message(4, 14, 11)), m_dot(Ui::Utils::message(4, 14, 10)) {}

  void setup() override {
    setupCloseButton(true, true);
    if (getCloseButton() != nullptr && getRootNode() != nullptr) {
      const tovix2d::Size size = getRootNode()->getContentSize();
      getCloseButton()->setPosition(tovix2d::Vec2(size.width / 2, size.height / 2));
    }
  }

  void initializeCallback() override {
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "node_header").addChild(m_header.get());
    m_header->setTitleName(Ui::Utils::message(4, 14, 0));
    // The icon, labels and button must all exist before the update at the end of this method: if
    // the time has already run out, that first update goes straight into setMode, which uses them.
    m_chara = Corvane::Menu::Icon::Chara::create(Corvane::Menu::Icon::Kmh2);
    Tovix2dEx::child(*this, "node_win", "node_icon_character").addChild(m_chara.get());
    m_chara->play();
    m_text = &Tovix2dEx::child<tovix2d::Label>(*this, "lab_text_00");
    m_text->setString(Ui::Utils::message(4, 14, 8));
    m_number = &Tovix2dEx::child<tovix2d::Label>(*this, "lab_number");
    Tovix2dEx::child(*this, "node_win_result").setVisible(false);
    m_result = Corvane::Menu::Button::Basic::create();
    m_result->setup(&Tovix2dEx::child(*this, "node_btn_result"), 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
      if (m_onResult) m_onResult();
    });
    m_result->setEnable(false);
    update();
  }

  int32_t update() override {
    ++m_frame;
    Info::ensure(*SynGame_GetAutocouplingInfo(), m_begin);
    const long rest = Info::remain(m_begin);
    // A rest of 0 still counts as waiting and shows zeros; the result mode starts at -1. If the
    // clock is set back and the rest is 0 or more again, the window returns to the countdown.
    if (rest >= 0) {
      if (m_resultMode) setMode(false);
      const std::tm t = tovix2d::Time::getTmFromSec(rest);
      char number[64];
      std::snprintf(number, sizeof(number), "%02d%s%02d%s%02d", t.tm_hour, m_separator.c_str(), t.tm_min,
                    m_separator.c_str(), t.tm_sec);
      m_number->setString(number);
      std::string text = Ui::Utils::message(4, 14, 8);
      // One dot is added every 15 frames, then the row starts over: frames 1 to 14 show none, 15
      // to 29 one, 45 to 59 three, and frame 60 none again.
      for (int d = (m_frame / kDotFrames) % 4; d > 0; --d) text += m_dot;
      // Entered only on the change to result mode, so the sound plays once and not on each update.
      m_text->setString(text);
    } else if (!m_resultMode) {
      Corvane::Menu::Se::playOpenWindow();
      m_text->setString(Ui::Utils::message(4, 14, 9));
      setMode(true);
    }
    return WindowBase::update();
  }

  void setCallbackResult(std::function<void()> f) override { m_onResult = std::move(f); }
  bool isResultMode() const override { return m_resultMode; }
  long getBegin() const override { return m_begin; }

private:
  // Switches everything that differs between the two modes together. The result button is enabled
  // only while its panel is visible, and the close button, if there is one, only shows during the
  // wait.
  void setMode(bool result) {
    m_resultMode = result;
    m_chara->setVisible(!result);
    if (result) {
      m_chara->stop();
    } else {
      m_chara->play();
    }
    if (getCloseButton() != nullptr) getCloseButton()->setVisible(!result);
    Tovix2dEx::child(*this, "node_win_wait").setVisible(!result);
    Tovix2dEx::child(*this, "node_win_result").setVisible(result);
    m_result->setEnable(result);
  }

  long m_begin;
  const std::string m_separator;
  const std::string m_dot;
  int m_frame = 0;
  bool m_resultMode = false;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::RefPtr<Corvane::Menu::Icon::Chara> m_chara;
  // Plain pointers to labels owned by the scene tree, null until initializeCallback has found
  // them.
  tovix2d::Label* m_text = nullptr;
  tovix2d::Label* m_number = nullptr;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_result;
  std::function<void()> m_onResult;
};

}  // namespace

tovix2d::RefPtr<Progress> Progress::create(long begin) { return Tovix2dEx::createNode<ProgressImpl, Progress>(begin); }

}  // namespace Scene
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
