/*
 * Runs the staff roll as a chain of pages, each revealed, held and covered in counted steps, until
 * the last one closes the screen. setup() builds the scene and must come first; update() then
 * hands the elapsed time to advance(), which cuts it into steps of at most one frame of 1/30 s for
 * runStep(). m_page picks the picture and the texts and decides when the credits scroll. Two
 * covers hide the change between pages, while the main fade opens the first page and closes the
 * last.
 */
#include "Corvane/StaffRoll/Main.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/ProfileUtility.h"
#include "GameData/SynGamePlayer.h"
#include "Script/State.h"
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"
#include "tovix2d/renderer/TextureCache.h"

namespace Corvane {
namespace StaffRoll {

namespace {

constexpr unsigned char kGroup = 24;
constexpr unsigned int kBgm = 0x1000002;
constexpr int kBgmStopFrames = 30;
constexpr uint32_t kOpaque = 0x000000FFu;
constexpr uint32_t kClear = 0x00000000u;
// Reveal, hold and cover make 30 + 258 + 30 = 318 frames a page, or 10.6 s.
constexpr float kRevealFrames = 30.0f;
constexpr float kHoldFrames = 258.0f;
constexpr float kCoverFrames = 30.0f;
constexpr int kLastPage = Main::kPages - 1;
// The credits scroll over pages 3 to 23; the lower cover stays open from 3 to 25.
constexpr int kScrollFirst = 3;
constexpr int kScrollLast = 23;
constexpr int kLowerOpenFirst = 3;
// The last page whose Cover leaves the lower cover open. The Reveal of page 25 looks back at page
// 24 and has nothing to open, so the cover closes only with the Cover of page 25.
constexpr int kLowerOpenLast = 24;
constexpr int kNamedAgain = 24;
constexpr float kScrollTop = -220.0f;
constexpr float kRestY = -170.0f;
// Steps in which the credits move by their whole height. Pages 3 to 23 last 21 * 318 = 6678 whole
// steps, so the text goes slightly further than that.
constexpr float kScrollSteps = 6600.0f;
constexpr float kLineHeight = 32.0f;
// Pictures that show the player's hero.
constexpr std::array<int, 7> kHeroPictures = {4, 5, 6, 18, 22, 23, 28};

enum SEQ : int32_t { Reveal = 0, Hold = 1, Cover = 2, End = 3 };

// Numbers count from 1, so page 3 shows picture 4. With avatar 0 that is staffroll_04_EYO.png,
// with any other staffroll_04_VUSE.png; picture 1 has no suffix.
std::string picturePath(int number, unsigned char avatar) {
  char name[64];
  const bool hero = std::find(kHeroPictures.begin(), kHeroPictures.end(), number) != kHeroPictures.end();
  std::snprintf(name, sizeof name, "2D/textures/staffroll_%02d%s.png", number, hero ? (avatar != 0 ? "_VUSE" : "_EYO") : "");
  return name;
}

bool lowerStaysOpen(int page) { return page >= kLowerOpenFirst && page <= kLowerOpenLast; }

Common::GameFade* mainFade() { return StaticInstance::GetGameFadeMain(); }

class MainImpl final : public Main {
public:
  MainImpl() {
    m_openEffect = 0;
    m_closeEffect = 0;
  }
  ~MainImpl() override {
    StaffRollSound::stopBGM();
    if (m_listener) tovix2d::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
    for (auto* cover : {&m_upperCover, &m_lowerCover}) {
      if (*cover) (*cover)->removeFromParent();
    }
  }

  InitializationParameter initializationParameter() override { return "2D/scene/staff_roll/kz_staff_roll.ccreator"; }

  void setup() override {
    // A second run would add the sprite, the covers and the listener again.
    if (m_isSetUp) return;
    m_isSetUp = true;
    tovix2d::Node& frame = Tovix2dEx::child(*this, "node_frame");
    // Touches are taken and go nowhere: the roll cannot be skipped.
    m_listener = tovix2d::EventListenerTouchOneByOne::create();
    m_listener->onTouchBegan = [](tovix2d::Touch*, tovix2d::Event*) { return true; };
    tovix2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener.get(), &frame);

    const unsigned char avatar = Profile::Utility::AvatarIdOf(SynGame_GetPlayerType());
    for (int i = 0; i < kPages; ++i) {
      m_paths[static_cast<size_t>(i)] = picturePath(i + 1, avatar);
      // Loaded ahead and held for the life of the screen, so a page change only swaps textures.
      // For a null entry runStep() keeps the picture before it.
      m_textures[static_cast<size_t>(i)] = tovix2d::TextureCache::getInstance()->addImage(m_paths[static_cast<size_t>(i)]);
    }
    m_sprite = tovix2d::Sprite::create("2D/textures/staffroll_01.png");
    if (m_sprite != nullptr) Tovix2dEx::child(*this, "node_screen_shot").addChild(m_sprite);

    m_roll = &Tovix2dEx::child(*this, "node_staff_roll");
    m_copyright = &Tovix2dEx::child(*this, "node_copyright");
    m_copyright->setVisible(false);
    label(*m_copyright, "lab_copyright").setString(Ui::Utils::message(kGroup, 1, 9));
    label(*m_roll, "lab_name_02").setVisible(false);
    m_index = &label(*m_roll, "lab_index");
    m_name = &label(*m_roll, "lab_name_01");
    setTexts(0);

    m_upperCover = makeCover(Tovix2dEx::child(*this, "node_screen_up"));
    m_lowerCover = makeCover(Tovix2dEx::child(*this, "node_screen_down"));
    // Opaque before the first step; the Reveal of page 0 clears it again.
    if (Common::GameFade* fade = mainFade()) fade->startFromCurrent(kOpaque, 1);
    const std::string credits = Ui::Utils::message(kGroup, 1, 3);
    // Counts line breaks, not lines: a text with 100 breaks is 3200 high.
    m_scrollHeight = kLineHeight * static_cast<float>(std::count(credits.begin(), credits.end(), '\n'));
    StaffRollSound::playBGM();
  }

  int32_t update() override {
    const int32_t proc = Base::update();
    if (proc == 0) advance(tovix2d::Director::getInstance()->getDeltaTime());
    return proc;
  }

  void advance(float seconds) override {
    if (getProc() == Close) return;
    // The previous call may have ended on a part step.
    m_step = 1.0f;
    // A shorter update still counts as one whole frame; 0.05 s gives 1.5 frames, run as steps of 1
    // and 0.5.
    float frames = seconds > 1.0f / 30.0f ? seconds * 30.0f : 1.0f;
    // A whole number of frames that the division missed by a rounding error stays whole.
    if (std::fabs(frames - std::round(frames)) < 1e-3f) frames = std::round(frames);
    // A pass scrolls the credits by a full m_scrollSpeed however short its step, so a rest of
    // 0.0001 frame must not survive the rounding above.
    while (frames > 0.0f) {
      if (frames <= 1.0f) m_step = frames;
      if (!runStep()) return;
      frames -= m_step;
    }
  }

  int page() const override { return m_page; }
  int state() const override { return m_state.Current(); }
  float scrolled() const override { return m_scrolled; }
  float scrollHeight() const override { return m_scrollHeight; }
  const std::string& picture(int page) const override { return m_paths.at(static_cast<size_t>(page)); }
  tovix2d::Node* upperCover() const override { return m_upperCover.get(); }
  tovix2d::Node* lowerCover() const override { return m_lowerCover.get(); }

private:
  static tovix2d::Label& label(tovix2d::Node& parent, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(parent, name);
  }

  static tovix2d::RefPtr<Tovix2dEx::InvalidateTouchLayer> makeCover(tovix2d::Node& screen) {
    tovix2d::RefPtr<Tovix2dEx::InvalidateTouchLayer> cover =
        Tovix2dEx::InvalidateTouchLayer::create(tovix2d::Color4B(0, 0, 0, 0));
    cover->setContentSize(screen.getContentSize());
    cover->setPosition(0.0f, 0.0f);
    screen.addChild(cover.get());
    return cover;
  }

  void fade(tovix2d::Node& cover, uint8_t from, uint8_t to) {
    // A fade still running would go on changing the opacity against the new one.
    cover.stopAllActions();
    cover.setCascadeOpacityEnabled(true);
    cover.setOpacity(from);
    // Timed in seconds by the action itself, not by m_step: 0.3 s, well within the 30 frames of a
    // Reveal or Cover.
    cover.runAction(tovix2d::FadeTo::create(m_coverFade, to));
  }

  // Pages 0 to 3 use messages 0 to 3, pages from 24 on messages from 4 on (24 - 20 = 4). Pages 4
  // to 23 keep the texts of page 3, whose name text is the credits measured in setup().
  void setTexts(int page) {
    int number = -1;
    if (page <= kScrollFirst) number = page;
    if (page >= kNamedAgain) number = page - 20;
    if (number < 0) return;
    m_index->setString(Ui::Utils::message(kGroup, 0, static_cast<unsigned short>(number)));
    m_name->setString(Ui::Utils::message(kGroup, 1, static_cast<unsigned short>(number)));
  }

  // One step of the roll; false once it has ended.
  bool runStep() {
    const bool first = m_state.sameStateCount == 0;
    switch (m_state.Current()) {
      case Reveal:
        if (first) {
          // Kept because the lower cover needs opening only if the page before closed it; ahead of
          // page 0 this is -1, which counts as closed.
          const int previous = m_page;
          ++m_page;
          m_timer = kRevealFrames;
          fade(*m_upperCover, 255, 0);
          if (!lowerStaysOpen(previous)) fade(*m_lowerCover, 255, 0);
          setTexts(m_page);
          if (m_sprite != nullptr && m_textures[static_cast<size_t>(m_page)] != nullptr) {
            m_sprite->setTexture(m_textures[static_cast<size_t>(m_page)].get());
          }
          if (m_page == kLastPage) {
            m_roll->setVisible(false);
            m_copyright->setVisible(true);
          }
          if (m_page == 0) {
            if (Common::GameFade* f = mainFade()) f->startFromCurrent(kClear, 20);
          }
        }
        countDown(Hold);
        break;
      case Hold:
        if (first) m_timer = kHoldFrames;
        countDown(Cover);
        break;
      case Cover:
        if (first) {
          m_timer = kCoverFrames;
          // The last page is closed by the main fade instead of the covers.
          if (m_page == kLastPage) {
            if (Common::GameFade* f = mainFade()) f->startFromCurrent(kOpaque, 20);
          } else {
            fade(*m_upperCover, 0, 255);
            if (!lowerStaysOpen(m_page)) fade(*m_lowerCover, 0, 255);
          }
        }
        // Going to End after the last page keeps m_page, an index into m_textures, below kPages.
        countDown(m_page == kLastPage ? End : Reveal);
        break;
      case End:
      default:
        setCloseProc();
        if (tovix2d::Node* root = getRootNode()) root->setVisible(false);
        return false;
    }
    // Comes after the switch, since the step count behind first must be read before the state
    // moves on.
    m_state.Update();
    float y = kRestY;
    if (m_page >= kScrollFirst && m_page <= kScrollLast) {
      m_scrolled += m_scrollSpeed;
      // With a height of 3200, y runs from -220 to -220 + 6600 * 3200 / 6600 = 2980 after 6600
      // steps.
      y = kScrollTop + m_scrolled * m_scrollHeight / kScrollSteps;
    }
    m_roll->setPosition(0.0f, y);
    return true;
  }

  // The first step of a state counts too, so a state set to n frames lasts n steps.
  void countDown(SEQ next) {
    // With whole steps a timer of 30 reaches 0 in the 30th. What a part step overshoots is
    // dropped, as the next state sets its own timer.
    m_timer -= m_step;
    m_state.SetNext(m_timer <= 0.0f ? next : static_cast<SEQ>(m_state.Current()));
  }

  Vop::State<int32_t> m_state;
  std::array<std::string, kPages> m_paths;
  std::array<tovix2d::RefPtr<tovix2d::Texture2D>, kPages> m_textures;
  // Not owned: the node tree keeps this and the nodes below, and the pointers are null until
  // setup().
  tovix2d::Sprite* m_sprite = nullptr;
  tovix2d::Node* m_roll = nullptr;
  tovix2d::Node* m_copyright = nullptr;
  tovix2d::Label* m_index = nullptr;
  tovix2d::Label* m_name = nullptr;
  tovix2d::RefPtr<Tovix2dEx::InvalidateTouchLayer> m_upperCover;
  tovix2d::RefPtr<Tovix2dEx::InvalidateTouchLayer> m_lowerCover;
  tovix2d::RefPtr<tovix2d::EventListenerTouchOneByOne> m_listener;
  int m_page = -1;
  float m_scrollHeight = 0.0f;
  float m_scrolled = 0.0f;
  float m_scrollSpeed = 1.0f;
  float m_timer = 0.0f;
  float m_step = 1.0f;
  float m_coverFade = 0.3f;
  bool m_isSetUp = false;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

void StaffRollSound::playBGM() {
  // Without a sound player the roll runs silent.
  if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmPlay(kBgm);
}

void StaffRollSound::stopBGM() {
  if (::SoundPlayer* sound = ::Main::SoundPlayer()) sound->bgmStop(kBgmStopFrames);
}

}  // namespace StaffRoll
}  // namespace Corvane
