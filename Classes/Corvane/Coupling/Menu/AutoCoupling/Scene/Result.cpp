/*
 * Runs the handing-out as a state machine: each update looks up the step for the current state,
 * and the step returns the next state, or its own number to wait. Steps get a touch flag that
 * lasts for one update. The usual path is 0 to 5, then 9 and 10, then 13; a full farm goes through
 * 7 and 6, and from there to 8 or 11. The record is read and cleared in place, so the order of
 * granting, showing and clearing matters.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Result.h"

#include <cstring>
#include <map>
#include <memory>

#include "App/MainSlots.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Menu/Treasure.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Farm/Menu/MemberList.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKindName.h"
#include "GameData/RegionalMonster.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Scene {

namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr unsigned kJingle = 16778047;
constexpr unsigned kBornJingle = 16777261;
// With 999 monsters the child is added; from 1000 on the player is asked to make room first.
constexpr int kKeepLimit = 1000;
constexpr int kDone = 13;

// Without a sound player this reports false, so the steps that wait for a jingle cannot get stuck.
bool mePlaying() {
  ::SoundPlayer* sound = Main::SoundPlayer();
  return sound != nullptr && sound->checkPlayMe();
}
void mePlay(unsigned id) {
  if (::SoundPlayer* sound = Main::SoundPlayer()) sound->mePlay(id);
}
bool sePlaying(Corvane::Menu::Se::eID id) { return Corvane::Menu::Se::checkPlaySame(id); }

// Puts the child's name where message texts pick it up, so it has to run before the message that
// names the child is set.
void childNameMacro(int kind) {
  unsigned char name[128] = {};
  EnmyKind_GetFullName(name, kind, 0);
  SetMcrMesBuf(name, static_cast<int>(MsgLen(name)), 0);
}

class ResultImpl final : public Result {
public:
  using Step = int (ResultImpl::*)(bool touched);

  explicit ResultImpl(AUTOCOUPLING_INFO& info) : m_info(info) {}

  void initializeCallback() override {
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_index01").setString(Ui::Utils::message(4, 14, 0));
    for (const char* hidden : {"lab_index02", "spr_icon_tribe", "node_icon_save_vub"}) {
      Tovix2dEx::child(*this, hidden).setVisible(false);
    }
    m_text = &Tovix2dEx::child<tovix2d::Label>(*this, "node_win_modal_help", "lab_text");
    m_text->setString(Ui::Utils::message(4, 14, 12));
  }

  void setup() override {
    Info::setAutoCouplingMenuChoice(1);
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "node_header").addChild(m_header.get());
    m_header->setTitleName(Ui::Utils::message(4, 14, 0));
    // Ahead of every node-bound listener: a touch anywhere counts, whatever lies under it.
    m_touch = Tovix2dEx::FullScreenTouchNode::create(-1);
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_touched = true; });
    addChild(m_touch.get());
  }

  int32_t update() override {
    // A state missing from the table makes at() throw, so each number a step returns needs an
    // entry in s_steps.
    const Step step = s_steps.at(m_state);
    m_state = (this->*step)(m_touched);
    if (m_state == kDone) setCloseProc();
    // Cleared even if the step ignored it: a touch made while a jingle still plays is lost and
    // cannot skip the next wait.
    m_touched = false;
    return WindowBase::update();
  }

  int32_t getState() const override { return m_state; }

private:
  int playJingle(bool) {
    mePlay(kJingle);
    return 1;
  }
  int waitJingle(bool touched) {
    if (mePlaying() || !touched) return 1;
    Corvane::Menu::Se::playDecide();
    return 2;
  }
  int itemInformationInit(bool) {
    if (sePlaying(Corvane::Menu::Se::Decide)) return 2;
    Corvane::Menu::Se::playItemGet();
    tovix2d::Node& root = Tovix2dEx::child(*this, "node_root");
    m_black = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    const tovix2d::Size size = m_black->getContentSize();
    m_black->setPosition(tovix2d::Vec2(-size.width / 2, -size.height / 2));
    root.addChild(m_black.get());
    // The list has to be created before the loop below, since it copies the entries that the loop
    // sets to zero.
    m_treasure = Menu::Treasure::create(m_info);
    m_treasure->setCallbackClose([this] { m_touched = true; });
    root.addChild(m_treasure.get());
    // Zeroed as granted: a save taken before the child is handled cannot grant them again.
    for (AUTOCOUPLING_INFO::COMPENSATION_INFO& entry : m_info.item) {
      if (entry.id == 0 && entry.rank == 0) continue;
      SynGame_AddItem(entry.id, entry.rank);
      entry = {};
    }
    // While the prizes are listed, only the list's own button may set the touch flag. The RefPtr
    // keeps the node alive, so showChild can add it back.
    m_touch->removeFromParent();
    return 3;
  }
  // The list is removed here, in an update, and not in its button's callback, which only sets the
  // flag.
  int waitItems(bool touched) {
    if (sePlaying(Corvane::Menu::Se::ItemGet) || !touched) return 3;
    Corvane::Menu::Se::playDecide();
    m_black->removeFromParent();
    m_treasure->removeFromParent();
    m_black = nullptr;
    m_treasure = nullptr;
    return 4;
  }
  int showChild(bool) {
    if (sePlaying(Corvane::Menu::Se::Decide)) return 4;
    mePlay(kBornJingle);
    childNameMacro(m_info.monster);
    m_text->setString(Ui::Utils::message(4, 14, 15));
    addChild(m_touch.get());
    return 5;
  }
  int waitChild(bool touched) {
    if (mePlaying() || !touched) return 5;
    Corvane::Menu::Se::playDecide();
    m_touch->removeFromParent();
    return SynGame_GetMonsterNum() < kKeepLimit ? 9 : 7;
  }
  // Yes opens the member list to make room; No leads to the loss of the child. The answer flag is
  // reset so that a second question waits for a new answer.
  int waitFarmFullAnswer(bool) {
    if (!m_answered) return 6;
    m_answered = false;
    if (!m_yes) return 11;
    m_manager->push(Corvane::Farm::Menu::MemberList::create(Corvane::Menu::eMEMBERLISTMODE_COUPLING));
    return 8;
  }
  int monsterFarmFullInit(bool) {
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Yes, NoticeWindow::No},
                                                     true, true);
    m_box->setMessage(4, 75, 12);
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      m_answered = true;
      m_yes = button == NoticeWindow::Yes;
    });
    return 6;
  }
  // The count is checked again when the list closes. If the farm is still at 1000, the question
  // comes back, and this repeats until there is room or the player says no.
  int waitMemberList(bool) {
    if (m_manager->update() == 0) return 8;
    return SynGame_GetMonsterNum() < kKeepLimit ? 9 : 7;
  }
  // The kind must be read from the record before finish() clears it. Clearing in the same step as
  // adding means the record no longer holds a child that is already in the farm, even while the
  // following sequence still runs.
  int addChildMonster(bool) {
    if (sePlaying(Corvane::Menu::Se::Decide)) return 9;
    const unsigned uid = Coupling::MonsterInfo::addDefaultMonster(m_info.monster);
    SynGame_AddSkillToRegionalMonster(uid, false);
    SequenceAfterMonsterJoin::Config config;
    config.uid = uid;
    config.manager = m_manager;
    config.nameEditMode = 0;
    config.showStatus = true;
    config.organizeFromKeep = true;
    config.alwaysOrganize = true;
    m_sequence = SequenceAfterMonsterJoin::create(config);
    finish();
    return 10;
  }
  int waitSequence(bool) {
    // The sequence was given this manager, so both are updated each frame until the sequence
    // reports its end.
    m_manager->update();
    return m_sequence->update() ? kDone : 10;
  }
  int monsterRemoveInit(bool) {
    // Set again, because the name was last written before the farm question and the member list.
    childNameMacro(m_info.monster);
    m_box = nullptr;
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
    m_box->setMessage(4, 75, 13);
    m_box->setCallbackClose([this] { m_lostClosed = true; });
    // A box without buttons has no way to close of its own: a touch anywhere closes it.
    addChild(m_touch.get());
    return 12;
  }
  // The first touch closes the box and takes the touch node away; the step then waits for the
  // close callback. Only after that is the record cleared, so until the box has closed it still
  // holds the child.
  int waitLost(bool touched) {
    if (touched && !m_lostClosed && m_box) {
      Corvane::Menu::Se::playDecide();
      m_touch->removeFromParent();
      m_box->close();
    }
    if (!m_lostClosed) return 12;
    finish();
    return kDone;
  }
  int closed(bool) { return kDone; }

  // Called once on either way out, whether the child was kept or lost. The memset relies on
  // AUTOCOUPLING_INFO being plain data without constructors or owned memory.
  void finish() {
    SynGame_AddAutoCouplingCount();
    std::memset(&m_info, 0, sizeof(m_info));
  }

  static const std::map<int, Step> s_steps;

  // Refers to the caller's record, which must outlive this window.
  AUTOCOUPLING_INFO& m_info;
  int m_state = 0;
  bool m_touched = false;
  bool m_answered = false;
  bool m_yes = false;
  bool m_lostClosed = false;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  tovix2d::Label* m_text = nullptr;
  tovix2d::RefPtr<tovix2d::Node> m_black;
  tovix2d::RefPtr<Menu::Treasure> m_treasure;
  tovix2d::RefPtr<NoticeWindow> m_box;
  std::unique_ptr<SequenceAfterMonsterJoin> m_sequence;
};

const std::map<int, ResultImpl::Step> ResultImpl::s_steps = {
    {0, &ResultImpl::playJingle},          {1, &ResultImpl::waitJingle},
    {2, &ResultImpl::itemInformationInit}, {3, &ResultImpl::waitItems},
    {4, &ResultImpl::showChild},           {5, &ResultImpl::waitChild},
    {6, &ResultImpl::waitFarmFullAnswer},  {7, &ResultImpl::monsterFarmFullInit},
    {8, &ResultImpl::waitMemberList},      {9, &ResultImpl::addChildMonster},
    {10, &ResultImpl::waitSequence},       {11, &ResultImpl::monsterRemoveInit},
    {12, &ResultImpl::waitLost},           {13, &ResultImpl::closed},
};

}  // namespace

tovix2d::RefPtr<Result> Result::create(AUTOCOUPLING_INFO& info) {
  return Tovix2dEx::createNode<ResultImpl, Result>(info);
}

}  // namespace Scene
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
