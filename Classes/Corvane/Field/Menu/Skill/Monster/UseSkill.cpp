/*
 * Uses one field skill on each monster tapped and stays open for the next tap. setupCallback()
 * looks the user up once and keeps the pointer, which selectCallback() needs to compare MP with
 * the cost, run the action and charge for it. The charge depends on the result of FieldAction(),
 * so it follows the action. Every tap ends with the window enabled and the status redrawn,
 * whatever the outcome.
 */
#include "Corvane/Field/Menu/Skill/Monster/UseSkill.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "Corvane/Field/Menu/MonsterSkillUtil.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Monster {
namespace {

using Corvane::Menu::MonsterSelect::SelectCallbackInfo;
using Corvane::Menu::Window::NoticeWindow;

class UseSkillImpl final : public UseSkill {
public:
  UseSkillImpl(unsigned uid, int action) : m_uid(uid), m_action(action) {}

  void setUid(unsigned uid) override { m_uid = uid; }
  void setActionId(int action) override { m_action = action; }

  void selectCallback(const SelectCallbackInfo& info) override {
    MONSTER_INFO* target = SynGame_GetMonsterInfo(info.uid);
    if (m_user != nullptr && target != nullptr) {
      // MP equal to the cost is enough: at a cost of 4, a user with 4 MP goes on, and one with 3
      // gets the NG sound and message 5.
      if (static_cast<int>(m_user->prm.mp) < static_cast<int>(MonsterSkillUtil::GetFieldUseMP(m_user, m_action))) {
        Corvane::Menu::Se::playNG();
        showMessage(5);
      } else {
        const int result = MonsterSkillUtil::FieldAction(m_user, target, m_action);
        // Result 1 costs nothing. Any other result is charged, and the user's info is set after
        // the payment so that it is built from the remaining MP.
        if (result != 1) {
          Corvane::Menu::Se::playRecovery();
          MonsterSkillUtil::FieldUseMP(m_user, m_action);
          setInfo_MonsterSkill(m_user, m_action);
        }
        // Result 2 has already been charged above; it also reports the target by name. Macro slot
        // 0 must be filled before the box takes its message.
        if (result == 2) {
          // A damaged save may lack the terminator: the copy always has one.
          std::array<unsigned char, sizeof(target->name) + 1> name{};
          std::copy(std::begin(target->name), std::end(target->name), name.begin());
          SetMcrMesBuf(name.data(), static_cast<int>(MsgLen(name.data())), 0);
          showMessage(1);
        }
      }
    }
    enable(true);
    refreshStatus();
  }

  bool canSelectIcon(uint32_t uid) const override {
    const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
    return monster != nullptr && MonsterSkillUtil::CheckTarget(monster, m_action);
  }

  void setupCallback() override {
    // A setUid() after this lookup doesn't change m_user.
    m_user = SynGame_GetMonsterInfo(m_uid);
    if (tovix2d::Node* header = Tovix2dEx::findChild(nodeTree(), "node_header")) header->setVisible(false);
    setVisible(Infomation01, false);
    setVisible(Infomation02, false);
    if (m_user != nullptr) setInfo_MonsterSkill(m_user, m_action);
  }

  std::string titleName() const override { return Ui::Utils::getActionName(m_action); }
  std::string headlineName() const override { return Ui::Utils::message(4, 28, 7); }
  // The outcome plays its own sound.
  int32_t selectMonsterIconSeId() const override { return -1; }
  // The counterpart of the MP test in selectCallback(): equality counts as enough in both, so the
  // two must be changed together.
  bool isDispRecoveryEffect() const override {
    return m_user != nullptr &&
           static_cast<int>(MonsterSkillUtil::GetFieldUseMP(m_user, m_action)) <= static_cast<int>(m_user->prm.mp);
  }

private:
  void showMessage(uint16_t number) {
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, false, false);
    box->setIndexText(titleName());
    box->setMessage(4, 28, number);
  }

  unsigned m_uid;
  int m_action;
  // Points at game data and isn't owned; null before setupCallback() and when m_uid has no
  // monster.
  MONSTER_INFO* m_user = nullptr;
};

}  // namespace

tovix2d::RefPtr<UseSkill> UseSkill::create(unsigned uid, int action) {
  return Tovix2dEx::createNode<UseSkillImpl, UseSkill>(uid, action);
}

}  // namespace Monster
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
