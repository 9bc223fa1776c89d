/*
 * Offers the personalities, describes the selected one and asks for confirmation before anything
 * is written to the stage's record. Deciding a row only remembers its index and pushes a Yes/No
 * question; confirm then fills in the record and prepares the Confirmed window, while refuse
 * discards the choice. The prepared window waits in m_next until update pushes it through Main's
 * manager. During the question both this window and the stage's input node are off, and m_acted
 * lets a single answer through.
 */
#include "Corvane/Common/Menu/CharacterMake/SelectPersonality.h"

#include <memory>
#include <string>

#include "Corvane/Common/Menu/CharacterMake/Confirmed.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/Modal/Infomation.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameTally.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_win_make_04.ccreator";
// Row indexes 0 to 6 are added to message bases, so names use messages 12 to 18 and descriptions
// 293 to 299. A further personality needs both ranges extended.
constexpr int kPersonalityNum = 7;

using ::Corvane::Menu::Choice::Item::TwoTap;
using Infomation = ::Corvane::Menu::Window::Modal::Infomation;

// The message in the game's message code, as the texts' macros read it.
void putMacro(int number, int offset) {
  // If the message is not found, nothing is written and the macro buffer keeps its earlier
  // content.
  if (const unsigned char* m = GetMessageStartPoint(23, 0, static_cast<unsigned short>(number))) SetMcrMesBuf_ExitMsg(m, offset);
}

class SelectPersonalityImpl final : public SelectPersonality {
public:
  SelectPersonalityImpl(Main* main, SelectPersonalityResult::eSex sex) : SelectPersonality(main), m_sex(sex) {
    // The manager gives it a back button.
    m_forceBackButton = true;
  }
  ~SelectPersonalityImpl() override {
    if (m_info) m_info->removeBackKeyCallback();
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    Tovix2dEx::child<tovix2d::Label>(*this, s_medium_name).setString(makerMessage(309));
    setupList();
    // onSelectCallback writes through this pointer, so it has to be set before a row is selected.
    m_description = &Tovix2dEx::child(*this, "node_win_description_btn");
    m_description->setVisible(false);
  }

  int itemCount() override { return kPersonalityNum; }
  ::Corvane::Menu::List::Basic::Config listConfig() override {
    return twoTapListConfig(Tovix2dEx::child(*this, "node_list_view"));
  }
  void onChangeCallback(const ::Corvane::Menu::List::ItemCallbackInfo& info) override {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr) return;
    row->setTitleLeft(makerMessage(12 + static_cast<int>(info.index)));
    row->setBtn(TwoTap::Decision, true);
  }
  void onPreSetupCallback(const ::Corvane::Menu::List::ItemCallbackInfo& info) override { decideOnSecondTap(info); }
  void onSelectCallback(const ::Corvane::Menu::List::SelectCallbackInfo& info) override {
    // Deselecting only hides the description; its text is replaced at the next selection.
    if (info.isSelect) {
      Tovix2dEx::child<tovix2d::Label>(*m_description, "lab_description").setString(makerMessage(293 + static_cast<int>(info.index)));
    }
    m_description->setVisible(info.isSelect);
  }
  void onDecideCallback(const ::Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    // A window that is off, or one with a successor waiting in m_next, takes no further decision.
    if (!isEnable() || m_next) return;
    ::Corvane::Menu::Se::playOpenWindow();
    m_personality = static_cast<int32_t>(info.index);
    m_acted = false;
    m_info = Infomation::create(Infomation::YesNo);
    if (::Corvane::Menu::Manager* manager = m_main->getManager()) manager->push(tovix2d::RefPtr<::Corvane::Menu::Base>(m_info.get()));
    // The macros are filled before the text that uses them is fetched. Personality 3 with sex 1
    // puts message 15 at offset 0 and message 329 at offset 32, then shows text 326; with no sex
    // chosen, only the name is set and text 327 is shown.
    putMacro(12 + m_personality, 0);
    if (m_sex == SelectPersonalityResult::eSex_None) {
      m_info->setText(makerMessage(327));
    } else {
      putMacro(328 + m_sex, 32);
      m_info->setText(makerMessage(326));
    }
    m_info->setIndex(makerMessage(331));
    m_info->setCallbackTap(Infomation::Yes, [this](const ::Corvane::Menu::Button::CallbackInfo&) { confirm(); });
    m_info->setCallbackTap(Infomation::No, [this](const ::Corvane::Menu::Button::CallbackInfo&) { refuse(); });
    m_info->setBackKeyCallback([this] { refuse(); });
    // Both confirm and refuse switch the stage's input on again.
    m_main->getCustomImageTop()->setEnableInputNode(false);
    enable(false);
  }

  int32_t update() override {
    const int32_t result = SelectPersonality::update();
    if (m_next) {
      if (::Corvane::Menu::Manager* manager = m_main->getManager()) manager->push(tovix2d::RefPtr<::Corvane::Menu::Base>(m_next.get()));
      // Cleared after the push, or every later update would push the same window again.
      m_next = nullptr;
      enable(false);
    }
    return result;
  }

  // Undoes the enable(false) of onDecideCallback and update, and switches the rows on as well.
  void returnSetup() override {
    enable(true);
    if (m_list) m_list->setEnableItemAll(true, true);
  }

  int32_t getSex() const override { return m_sex; }
  int32_t getPersonality() const override { return m_personality; }
  Infomation* getDecision() const override { return m_info.get(); }

private:
  void confirm() {
    if (m_next || m_personality < 0 || m_acted || !m_info) return;
    m_acted = true;
    ::Corvane::Menu::Se::playDecide();
    m_info->setCloseProc();
    CustomImageTop& stage = *m_main->getCustomImageTop();
    CUSTOMMONSTER_PARAM* record = stage.getCustomData();
    // With no sex chosen, the kind of the monster being made settles it: rule 0 gives eSex_0, rule
    // 1 gives eSex_1 and any other value eSex_2. This must precede the cast below, which would
    // turn -1 into 255.
    if (m_sex == SelectPersonalityResult::eSex_None) {
      const int rule = EnmyKind_GetMonsterSex(SynGame_GetCustomMonsterNoToKind(CustomUtil::GetMakeCustomMonsterNum()));
      m_sex = rule == 0 ? SelectPersonalityResult::eSex_0
                        : rule == 1 ? SelectPersonalityResult::eSex_1 : SelectPersonalityResult::eSex_2;
    }
    record->sex = static_cast<unsigned char>(m_sex);
    record->character = static_cast<unsigned char>(m_personality);
    // Confirmed is created from the record, so sex and personality have to be stored first.
    m_next = Confirmed::create(m_main->getCreateType(), *record);
    stage.setEnableInputNode(true);
    m_info->removeBackKeyCallback();
  }

  void refuse() {
    if (m_acted || m_next || !m_info) return;
    m_acted = true;
    ::Corvane::Menu::Se::playCancel();
    // The record needs no undoing, because only confirm writes to it. The -1 makes confirm reject
    // a call until another row is decided.
    m_personality = -1;
    m_info->setBackProc();
    m_main->getCustomImageTop()->setEnableInputNode(true);
    m_info->removeBackKeyCallback();
  }

  // Starts as the sex passed to the constructor; confirm replaces eSex_None with the settled one,
  // so getSex can change its answer.
  int32_t m_sex;
  int32_t m_personality = -1;
  tovix2d::RefPtr<Infomation> m_info;
  // Set only between confirm and the next update.
  tovix2d::RefPtr<Confirmed> m_next;
  tovix2d::Node* m_description = nullptr;
  bool m_acted = false;
};

}  // namespace

tovix2d::RefPtr<SelectPersonality> SelectPersonality::create(Main* main, SelectPersonalityResult::eSex sex) {
  return Tovix2dEx::createNode<SelectPersonalityImpl, SelectPersonality>(main, sex);
}

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
