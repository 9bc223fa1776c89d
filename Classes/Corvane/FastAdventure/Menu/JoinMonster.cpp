/*
 * Runs the joining screen as a small state machine advanced once per update. The touch callback
 * only raises a flag, which update reads and clears, so all transitions happen in one place. With
 * a joined monster the path is fanfare, tap, follow-up sequence, close; without one the sequence
 * is skipped.
 */
#include "Corvane/FastAdventure/Menu/JoinMonster.h"

#include <memory>

#include "App/MainSlots.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {
namespace {

constexpr unsigned kJoinFanfare = 16777261;
constexpr unsigned kTapSe = 16777933;

class JoinMonsterImpl final : public JoinMonster {
public:
  explicit JoinMonsterImpl(const Compensation& record) : m_uid(static_cast<uint32_t>(record.m_join_uid)) {}

  void initializeCallback() override {
    m_state = 1;
    m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_tapped = true; });
    m_touch->setEnable(true);
    addChild(m_touch.get());
  }

  void setup() override {
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
  }

  int32_t update() override {
    Base::update();
    // Runs before the state switch in every state, since the follow-up sequence is given this
    // manager for its menus.
    if (m_manager) m_manager->update();
    SoundPlayer* player = ::Main::SoundPlayer();
    switch (m_state) {
      case 1:
        if (m_uid != 0 && player != nullptr) player->mePlay(kJoinFanfare);
        m_touch->setEnable(true);
        // Discards taps made before the waiting state begins.
        m_tapped = false;
        m_state = 2;
        break;
      case 2: {
        // A tap during the fanfare does not count: the break leads to the reset below the switch,
        // so the player must tap again once it has ended.
        if ((player != nullptr && player->checkPlayMe()) || !m_tapped) break;
        if (m_uid == 0) {
          m_state = 4;
          break;
        }
        if (player != nullptr) player->sePlay(kTapSe);
        SequenceAfterMonsterJoin::Config config;
        config.uid = m_uid;
        config.manager = m_manager;
        config.nameEditMode = 1;
        config.showStatus = true;
        m_after = SequenceAfterMonsterJoin::create(config);
        m_state = 3;
        break;
      }
      case 3:
        // A false result means the sequence is still running. A null sequence passes straight on
        // to closing.
        if (m_after && !m_after->update()) break;
        m_after.reset();
        m_state = 4;
        break;
      case 4: return Close;
      default: break;
    }
    // A tap lives for one update at most, so one that was not used cannot trigger a later state.
    m_tapped = false;
    return 0;
  }

  int state() const override { return m_state; }

private:
  uint32_t m_uid;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  std::unique_ptr<SequenceAfterMonsterJoin> m_after;
  bool m_tapped = false;
  int m_state = 0;
};

}  // namespace

tovix2d::RefPtr<JoinMonster> JoinMonster::create(const Compensation& record) {
  return Tovix2dEx::createNode<JoinMonsterImpl, JoinMonster>(record);
}

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
