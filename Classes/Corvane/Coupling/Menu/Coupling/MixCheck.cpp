/*
 * Builds the last confirmation before a breeding and records the player's answer. A copy of the
 * child record goes to a plate and the chosen skills go to six places marked with the parents that
 * have them. The process state then runs from Init through Ready to Close, moved on by update, and
 * a tap on the breed button is accepted only in Ready. The result leaves through the shared
 * CouplingData: the button writes the next step there before the window closes, while giving up a
 * demon-book child closes without writing one.
 */
#include "Corvane/Coupling/Menu/Coupling/MixCheck.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

constexpr int kPlaceNum = 6;
enum eState : int32_t { StateInit = 1, StateReady = 2, StateClose = 3 };


class MixCheckImpl final : public MixCheck {
public:
  explicit MixCheckImpl(CouplingData& data) : MixCheck(data) {}

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    m_title = Corvane::Menu::Title::Main::create();
    tovix2d::Node& header = Tovix2dEx::child(tree, "node_common_header");
    header.addChild(m_title->getRootNode());
    if (dynamic_cast<tovix2d::Scene*>(&header) == nullptr) Tovix2dEx::adjustPosition(*m_title->getRootNode());
    m_title->setTitleName(Ui::Utils::message(4, 13, 90));
    const MONSTER_INFO* born = m_couplingData.GetChildInfo();
    // The plate gets a copy, so the sex picked for the child can be filled in without changing the
    // flow's own record. With no child info the copy stays zeroed except for that sex.
    MONSTER_INFO child{};
    if (born != nullptr) child = *born;
    child.sex = static_cast<uint8_t>(CouplingData::childSex(m_couplingData.m_selectSex));
    m_plate = ChildDetail::createForCouplingAfter(
        InitializationParameter(Tovix2dEx::child(tree, "prefab_child_detail"), *animationManager()));
    m_plate->setMonster(child, false);
    showSkills(tree);
    m_button = Corvane::Menu::Button::Basic::create();
    m_button->setup(&Tovix2dEx::child(tree, "node_btn_mix"), 0,
                    [this](const Corvane::Menu::Button::CallbackInfo& info) { tapMixButton(info); });
    const bool meeting = m_couplingData.m_isMarriageMeeting != 0;
    Tovix2dEx::child(tree, "btn_txt_mix").setVisible(!meeting);
    Tovix2dEx::child(tree, "spr_txt_omiai").setVisible(meeting);
  }

  void setup() override {
    setupCloseButton(true, false);
    // Only a demon-book breeding gets the asking handler; in other breedings the close button
    // keeps what setupCloseButton gave it.
    if (m_couplingData.m_isDemonBook != 0 && getCloseButton() != nullptr) {
      getCloseButton()->registTouchCallback(
          [this](const Corvane::Menu::Button::CallbackInfo& info) { tapCloseButton(info); });
    }
    // After the manager's preset, which puts every pushed menu back at its start.
    setProc(StateInit);
  }

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    // A nonzero result of the base goes straight to the caller, so the state does not move in that
    // frame.
    if (proc != 0) return proc;
    if (getProc() == StateInit) {
      setProc(StateReady);
    } else if (getProc() == StateClose) {
      setCloseProc();
    }
    return 0;
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    // The button exists only once initializeCallback has run, hence the check.
    if (m_button) m_button->setEnable(on);
  }

  void tapMixButton(const Corvane::Menu::Button::CallbackInfo& /*info*/) override {
    // The first tap disables the window; a second one in the same frame finds the state moved on.
    enable(false);
    Corvane::Menu::Se::playDecide();
    if (getProc() != StateReady) return;
    // A demon-book breeding leaves step 4 and any other leaves step 1. The step is written before
    // the state changes, and the window itself closes in a later update.
    m_couplingData.m_nextStep = m_couplingData.m_isDemonBook != 0 ? 4 : 1;
    setProc(StateClose);
  }

  void tapCloseButton(const Corvane::Menu::Button::CallbackInfo& /*info*/) override {
    const int kind = m_couplingData.GetChildInfo() != nullptr ? m_couplingData.GetChildInfo()->kind : 0;
    // Confirming closes the window with m_nextStep untouched, and a screen that closes without a
    // new step ends the flow.
    askGiveUpDemonBookChild(kind, [this] { setCloseProc(); });
  }

private:
  // Packs the chosen skills to the front, then fills all six places. If the first slot holds a
  // usable index, the second one out of range and the third a usable one, the two ids land in
  // places 1 and 2, and places 3 to 6 keep id 0 and are hidden. The packing relies on kSelectNum
  // being no larger than kPlaceNum.
  void showSkills(tovix2d::Node& tree) {
    std::array<int, kPlaceNum> places{};
    size_t filled = 0;
    MONSTER_SKILL** list = m_couplingData.GetSkillList();
    for (unsigned char slot = 0; slot < MenuCouplingBornChildList::kSelectNum; ++slot) {
      const unsigned char index = m_couplingData.GetSelectSkillIndex(slot);
      if (index >= MenuCouplingBornChildList::kSkillListNum || list[index] == nullptr) continue;
      places[filled++] = list[index]->id;
    }
    const MONSTER_SKILL* first = m_couplingData.GetFatherMonsInfo()->skill;
    const MONSTER_SKILL* second = m_couplingData.GetMotherMonsInfo()->skill;
    for (int p = 0; p < kPlaceNum; ++p) {
      const int id = places[static_cast<size_t>(p)];
      tovix2d::Node& place = Tovix2dEx::child(tree, "node_skill_0" + std::to_string(p + 1));
      place.setVisible(id != 0);
      Tovix2dEx::child<tovix2d::Label>(place, "lab_skill_name").setString(Ui::Utils::getSkillName(id));
      // The result is read as two bits in the order of the arguments: 1 for the father, 2 for the
      // mother, so 3 shows both icons. Id 0 marks an empty place and shows neither.
      const int held = ::CouplingUtil::Skill::CheckParentHaveSkill(first, second, id);
      Tovix2dEx::child(place, "spr_ic_male").setVisible(id != 0 && (held & 1) != 0);
      Tovix2dEx::child(place, "spr_ic_female").setVisible(id != 0 && (held & 2) != 0);
    }
  }

  std::unique_ptr<Corvane::Menu::Title::Main> m_title;
  tovix2d::RefPtr<ChildDetail> m_plate;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_button;
};

}  // namespace

tovix2d::RefPtr<MixCheck> MixCheck::create(CouplingData& data) {
  return Tovix2dEx::createNode<MixCheckImpl, MixCheck>(data);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
