/*
 * Drives a notice box through a timed sequence, one state per stage, advanced by update(). The
 * constructor makes a disabled touch node, and setup() makes the hidden box, hangs the touch node
 * on it and sets state 1. m_frame serves both the short wait and the growing text, so it is reset
 * before each. The last stage turns the screen white, and ProgressMenu starts its fade from that
 * white.
 */
#include "Corvane/FastAdventure/Menu/StartMessage.h"

#include <string>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {
namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr unsigned kTapSe = 16777933;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr int kFlashFrames = 20;

// No fade object counts as ended, so states 1 and 5 then pass in one update.
bool mainFadeEnded() {
  const Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  return fade == nullptr || fade->isEnd();
}

std::string text(uint16_t number) { return Ui::Utils::message(4, 88, number); }

class StartMessageImpl final : public StartMessage {
public:
  StartMessageImpl() {
    m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_tapped = true; });
    m_touch->setEnable(false);
  }
  ~StartMessageImpl() override {
    // Covers a screen dropped before state 4 has closed the box; after that m_box is already null.
    if (m_box) m_box->close();
  }

  void setup() override {
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
    m_box->setVisible(false);
    m_box->setVisibleChara(false);
    m_box->setBackgroundColor(tovix2d::Color4B(0, 0, 0, 0));
    m_box->addChild(m_touch.get());
    m_state = 1;
  }

  int32_t update() override {
    switch (m_state) {
      case 1:
        if (mainFadeEnded()) {
          m_frame = 0;
          m_state = 2;
        }
        break;
      case 2:
        // Counted up before the test, so the box appears on the 15th update in this state.
        if (++m_frame < kWaitFrames) break;
        m_box->setText(text(2));
        m_box->setVisible(true);
        m_touch->setEnable(true);
        // Only a tap made after the box is shown may count.
        m_tapped = false;
        m_state = 3;
        break;
      case 3:
        if (!m_tapped) break;
        if (SoundPlayer* player = ::Main::SoundPlayer()) player->sePlay(kTapSe);
        m_touch->setEnable(false);
        // The next update raises this to 0, the frame that sets the first text.
        m_frame = -1;
        m_state = 4;
        break;
      case 4:
        if (++m_frame == 0) {
          m_text = text(8);
          m_box->setText(m_text);
          m_box->setVisibleChara(true);
          break;
        }
        for (int at : kGrowFrames) {
          // Counting from 0, frames 44, 89 and 134 are the 45th, 90th and 135th updates, so the
          // text grows at even steps of 45, and the box closes on the 180th at frame 179.
          if (m_frame != at) continue;
          // The box is given the whole text each time, so the earlier parts are kept in m_text.
          m_text += text(9);
          m_box->setText(m_text);
        }
        if (m_frame == kEndFrame) {
          m_box->close();
          m_box = nullptr;
          if (Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(kOpaqueWhite, kFlashFrames);
          m_state = 5;
        }
        break;
      case 5:
        if (mainFadeEnded()) m_state = 6;
        break;
      case 6: return Close;
      default: break;
    }
    return 0;
  }

  int state() const override { return m_state; }

private:
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  tovix2d::RefPtr<NoticeWindow> m_box;
  bool m_tapped = false;
  int m_state = 0;
  int m_frame = 0;
  std::string m_text;
};

}  // namespace

tovix2d::RefPtr<StartMessage> StartMessage::create() { return Tovix2dEx::createNode<StartMessageImpl, StartMessage>(); }

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
