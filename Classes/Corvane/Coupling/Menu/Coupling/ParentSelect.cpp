/*
 * Runs the screen on which the player fills a father and a mother slot, picks a child candidate
 * and confirms it through a chain of questions. The same choice lives in three places that the
 * handlers keep in step: the uids in the coupling data, the two status windows, and the monster
 * list, which lacks the monsters in the slots. Monsters enter a slot by drag or through the detail
 * plate's buttons, and updateChoose polls the list for its selected plate. Once a child is
 * decided, update steps through crest, plus traits, neo and demerit questions, then pushes the sex
 * selection or cancels.
 */
#include "Corvane/Coupling/Menu/Coupling/ParentSelect.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "Base/Exception.h"
#include "Corvane/Coupling/CouplingUtil.h"
#include "Corvane/Coupling/Menu/Coupling/ChangeCharacteristics.h"
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"
#include "Corvane/Coupling/Menu/Coupling/ChildListWindow.h"
#include "Corvane/Coupling/Menu/Coupling/ParentStatusWindow.h"
#include "Corvane/Coupling/Menu/Coupling/SexSelect.h"
#include "Corvane/Field/Menu/Skill/Allocation.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

using Corvane::Menu::MonsterList;
using Corvane::Menu::MonsterPlate;
using Corvane::Menu::Window::NoticeWindow;

// Choosing is the resting state. The run goes from crest to plus traits to neo, and from there by
// way of demerit or directly to continue; a No to the crest or demerit question leads to cancel.
enum eProc : int32_t {
  ProcChoose = -100,
  ProcCrest = -99,
  ProcPlusTraits = -98,
  ProcNeo = -97,
  ProcDemerit = -96,
  ProcContinue = -94,
  ProcCancel = -93,
};
// The order matters: update runs the choosing logic just for panels below PanelChildDetail.
enum ePanel : int { PanelParent = 0, PanelChildList = 1, PanelChildDetail = 2 };
// Phase within one question. StepAsk opens a box, StepWaiting keeps update from opening a second
// one, and StepGoOn lets the next update leave the question.
enum eStep : int { StepAsk = 0, StepWaiting = 1, StepGoOn = 2 };

constexpr unsigned kSetParentSe = 16777947;
// Below this level a monster can be looked at but not dragged, and onChildDecide refuses a pair in
// which either parent is lower.
constexpr int kParentLevel = 10;
constexpr const char* kFocusClip = "c_member_change";

void addAdjusted(tovix2d::Node& holder, tovix2d::Node& node) {
  holder.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(node);
}
std::string text(int file, int number) {
  return Ui::Utils::mesToUtf8(GetMessageStartPoint(4, static_cast<unsigned char>(file), static_cast<unsigned short>(number)));
}
// A null message leaves the macro buffer at that offset untouched. The callers place their entries
// 32 apart.
void setMacro(const unsigned char* message, int offset) {
  if (message != nullptr) SetMcrMesBuf(message, static_cast<int>(MsgLen(message)), offset);
}
// The place passed on is this helper's own, so the expression text is what tells the callers
// apart.
const MONSTER_INFO& kept(uint32_t uid, const char* expression) {
  return ::refOfThrow(SynGame_GetMonsterInfo(uid), expression, __FILE__, __LINE__, __func__);
}

class ParentSelectImpl final : public ParentSelect {
public:
  explicit ParentSelectImpl(CouplingData& data) : ParentSelect(data) {}

  void initializeCallback() override { setProc(ProcChoose); }

  void setup() override {
    setupCloseButton(true, false);
    addBackButton(true);
    // A marriage meeting needs its partner in the coupling data before setup. Whichever side
    // already has a uid becomes the partner's side, father looked at first; with neither set,
    // setup throws.
    if (m_couplingData.m_isMarriageMeeting != 0) {
      if (m_couplingData.GetFatherUID() != 0) {
        m_partnerType = Father;
      } else if (m_couplingData.GetMotherUID() != 0) {
        m_partnerType = Mother;
      } else {
        ::Vop::Detail::throwCondition("お見合い相手が設定されていない", {}, __FILE__, __LINE__, __func__);
      }
    }
    m_isMarriageMeeting = m_couplingData.m_isMarriageMeeting != 0;
    m_couplingData.ChildListInit();
    tovix2d::Node& root = getRootNode() != nullptr ? *getRootNode() : nodeTree();
    for (eParentType side : {Father, Mother}) {
      auto& window = m_statusWindow.at(side);
      window = ParentStatusWindow::create(InitializationParameter(
          Tovix2dEx::child(root, side == Father ? "node_statsus_father" : "node_statsus_mother"), *animationManager()));
      window->setName(side == Father ? "node_statsus_father" : "node_statsus_mother");
      // Skill buttons and plates start switched off here; enable(true) wakes them, and
      // enable(false) puts them back to sleep before another window is pushed.
      window->skillButton().setEnableInput(false);
      window->plate().enablePause(true);
      // The partner's plate cannot be dragged out, and dropPlate refuses to put another monster on
      // that side.
      if (m_isMarriageMeeting && side == m_partnerType) {
        window->plate().enableDrag(false);
        window->setPartner(true);
      }
      window->setSkillCallback([this](uint32_t uid) { onSkill(uid); });
      window->setTapCallback([this](ParentStatusWindow& w) { onStatusTap(w); });
      window->setStatusCallback([this](const MONSTER_INFO& m) { pushStatus(m); });
      window->setDropOutCallback(
          [this](ParentStatusWindow& w, MonsterPlate& p, const tovix2d::Vec2& point) { onStatusDropOut(w, p, point); });
    }
    if (m_isMarriageMeeting) {
      if (m_couplingData.GetFatherUID() != 0) m_statusWindow[Father]->showMonsterInfo(*m_couplingData.GetFatherMonsInfo());
      if (m_couplingData.GetMotherUID() != 0) m_statusWindow[Mother]->showMonsterInfo(*m_couplingData.GetMotherMonsInfo());
    }
    tovix2d::Node& help = Tovix2dEx::child(root, "prefab_window_help");
    Tovix2dEx::child(help, "lab_enemy").setVisible(false);
    Tovix2dEx::child<tovix2d::Label>(help, "lab_player").setString(Ui::Utils::message(4, 13, m_isMarriageMeeting ? 204 : 203));

    m_childListWindow = ChildListWindow::create(
        InitializationParameter(Tovix2dEx::child(root, "prefab_win_child_list"), *animationManager()));
    m_childListWindow->setSelectCallback([this](int index) { onCandidate(index); });
    m_childListWindow->setVisible(false);

    m_parentDetail = ParentDetail::create(
        InitializationParameter(Tovix2dEx::child(root, "prefab_win_parents_detail"), *animationManager()));
    m_parentDetail->setCloseCallback([this] { onParentDetailClosed(); });
    m_parentDetail->setSelectCallback([this](eParentType t) { onParentDetailSelect(t); });
    m_parentDetail->setParentCallback([this] { onParentDetailRelease(); });

    // A list left from an earlier setup is taken off its parent first, so two lists never hang
    // under the holder.
    if (m_monsterList) m_monsterList->removeFromParent();
    // The list offers the sex the partner lacks: with the partner as father it asks for Female,
    // with the partner as mother for Male.
    const MonsterList::eGenderType type = !m_isMarriageMeeting ? MonsterList::Both
                                          : m_partnerType == Father ? MonsterList::Female
                                                                    : MonsterList::Male;
    m_monsterList = MonsterList::create(offered(type));
    setupMonsterListCallbacks();
    m_monsterList->forEachMonsterPlate([](MonsterPlate& plate, int, int) {
      plate.setVisibleGenderIcon(true);
      plate.setVisiblePartyStandbyIcon(true);
      const MONSTER_INFO* m = plate.monsterPlateInfo().field;
      // A plate without a monster keeps its drag and is not greyed; one with a monster needs level
      // 10, so level 9 is greyed and fixed.
      const bool drag = m == nullptr || m->prm.level >= kParentLevel;
      plate.enableDrag(drag);
      plate.setGrayOut(!drag);
      return false;
    });
    if (!m_isMarriageMeeting) {
      m_monsterList->setVisibleGenderButton(true);
      // A new gender filter replaces the listed monsters, so the state of the plates has to be
      // worked out again. The detail plate is closed as its monster may no longer be listed.
      m_monsterList->setGenderTypeCallback([this](MonsterList::eGenderType t) {
        m_monsterList->setMonsterList(offered(t));
        updateMonsterListState();
        m_parentDetail->close();
      });
    }
    addAdjusted(Tovix2dEx::child(root, "node_win_farm_list"), *m_monsterList);

    m_childDetail = ChildDetail::createForCouplingBefore();
    addAdjusted(Tovix2dEx::child(root, "node_plt_child_detail"), *m_childDetail);
    m_childDetail->setDecideCallback([this] { onChildDecide(); });
    m_childDetail->setCloseCallback([this] { onChildClose(); });

    // The layer is made here but stays without a parent until onCandidate puts it under the child
    // detail's board.
    m_blackLayer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
    m_blackLayer->setIgnoreAnchorPointForPosition(false);
    // This has to come after the child list, child detail and black layer are made, because
    // showPanel uses all three.
    showPanel(PanelParent);
    setProc(ProcChoose);
  }

  // Coming back from a pushed window, the uids go through their setters again; in a meeting this
  // covers just the player's side, not the partner's.
  void returnSetup() override {
    if (m_isMarriageMeeting) {
      if (m_partnerType == Father) {
        m_couplingData.SetMotherUID(m_couplingData.GetMotherUID());
      } else {
        m_couplingData.SetFatherUID(m_couplingData.GetFatherUID());
      }
    } else {
      m_couplingData.SetFatherUID(m_couplingData.GetFatherUID());
      m_couplingData.SetMotherUID(m_couplingData.GetMotherUID());
    }
    // With the child detail open, features set on the child during the last run are cleared and
    // its button works again, so the questions can start afresh.
    if (m_panel == PanelChildDetail) {
      m_couplingData.ClearChildOptionalFeat();
      m_childDetail->setButtonEnable(true);
    } else if (m_panel == PanelParent && m_selectUid != 0) {
      // The detail plate holds values written when it was filled, so it is filled again in case
      // the pushed window changed the monster.
      m_parentDetail->setMonsterInfo(m_selectUid, withheld());
    }
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    for (auto& window : m_statusWindow) {
      // The slots are empty until setup has made the windows, so a call before that just reaches
      // the base class.
      if (!window) continue;
      window->skillButton().setEnableInput(on);
      window->plate().enablePause(!on);
    }
  }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    switch (getProc()) {
      case ProcChoose:
        // While the child detail is open the list is not polled, so a selected plate cannot switch
        // the screen back to the parent panel.
        if (m_panel < PanelChildDetail) updateChoose();
        break;
      case ProcCrest: updateReleaseCrest(); break;
      case ProcPlusTraits: updateReleaseSkill(); break;
      case ProcNeo: updateNeo(); break;
      case ProcDemerit: updateDemerit(); break;
      case ProcContinue:
        // Input is turned off before the push, and the state returns to choosing in the same
        // update, so the sex selection is pushed once per run.
        enable(false);
        if (getMenuManager() != nullptr) getMenuManager()->push(SexSelect::create(m_couplingData));
        m_step = StepAsk;
        setProc(ProcChoose);
        break;
      case ProcCancel:
        // Cancelling keeps the child detail open: its features are cleared and its button enabled,
        // so the player can decide again or close it.
        m_couplingData.ClearChildOptionalFeat();
        m_childDetail->setButtonEnable(true);
        m_step = StepAsk;
        setProc(ProcChoose);
        break;
      default:
        break;
    }
    return result;
  }

  int getPanel() const override { return m_panel; }
  uint32_t getSelectUid() const override { return m_selectUid; }
  MonsterList& monsterList() override { return *m_monsterList; }
  ParentStatusWindow& statusWindow(eParentType side) override { return *m_statusWindow.at(side); }
  ParentDetail& parentDetail() override { return *m_parentDetail; }
  ChildListWindow& childListWindow() override { return *m_childListWindow; }
  ChildDetail& childDetail() override { return *m_childDetail; }

private:
  // Points at the member, not at a copy, and is null outside a meeting, which the detail plate
  // reads as no side withheld.
  const eParentType* withheld() const { return m_isMarriageMeeting ? &m_partnerType : nullptr; }

  std::vector<const MONSTER_INFO*> offered(MonsterList::eGenderType type) {
    const Corvane::Menu::eSex sex = type == MonsterList::Male     ? Corvane::Menu::eSex_NotFemale
                                    : type == MonsterList::Female ? Corvane::Menu::eSex_NotMale
                                                                  : Corvane::Menu::eSex_All;
    std::vector<const MONSTER_INFO*> list = Corvane::Menu::makeMonsterInfoByCouplingSaveData(sex);
    // Monsters already in a slot are taken out of a fresh list, otherwise they would appear twice
    // on the screen. A uid that is not in the list is simply passed over.
    for (uint32_t uid : {m_couplingData.GetFatherUID(), m_couplingData.GetMotherUID()}) {
      if (uid == 0) continue;
      const auto it = std::find_if(list.begin(), list.end(), [uid](const MONSTER_INFO* m) { return m->uid == uid; });
      if (it != list.end()) list.erase(it);
    }
    return list;
  }

  void setupMonsterListCallbacks() {
    // A tap needs no handler: updateChoose reads the selected plate on each update and opens its
    // detail.
    m_monsterList->setPlateSelectCallback([](MonsterPlate&) {});
    m_monsterList->setPlateLongPressCallback([this](MonsterPlate& plate) {
      if (const MONSTER_INFO* m = plate.monsterPlateInfo().field) pushStatus(*m);
    });
    // While a plate is dragged its uid stands in the coupling data as a provisional parent, so
    // updateMonsterListState disables its rivals. Dragging uid 12 of sex 0 sets the father uid to
    // 12, and the other sex 0 plates go off. Sex 2 leaves both uids alone, as its side is open
    // until the drop.
    m_monsterList->setPlateDragCallback([this](MonsterPlate& plate) {
      if (const MONSTER_INFO* m = plate.monsterPlateInfo().field) {
        if (m->sex == 0 && m_couplingData.GetFatherUID() != m->uid) m_couplingData.SetFatherUID(m->uid);
        if (m->sex == 1 && m_couplingData.GetMotherUID() != m->uid) m_couplingData.SetMotherUID(m->uid);
        updateMonsterListState();
      }
      m_isDragging = true;
    });
    // Letting go clears the provisional uid of that sex; an accepted drop stores the real one in
    // dropPlate.
    m_monsterList->setPlateReleaseCallback([this](MonsterPlate& plate) {
      if (const MONSTER_INFO* m = plate.monsterPlateInfo().field) {
        if (m->sex == 0 && m_couplingData.GetFatherUID() != 0) m_couplingData.SetFatherUID(0);
        if (m->sex == 1 && m_couplingData.GetMotherUID() != 0) m_couplingData.SetMotherUID(0);
        updateMonsterListState();
      }
      m_isDragging = false;
    });
    m_monsterList->setDroppedOutsideCallback(
        [this](MonsterList&, MonsterPlate& plate, tovix2d::Vec2 point) { dropPlate(plate, point); });
    m_monsterList->setPageChangedCallback([this] { updateMonsterListState(); });
    m_monsterList->setSortChangedCallback([this] { updateMonsterListState(); });
    m_monsterList->setSearchButtonCallback([this](const MonsterList::Result& current) {
      enable(false);
      tovix2d::RefPtr<Corvane::Menu::MonsterSearchCondition::Root> filter =
          Corvane::Menu::MonsterSearchCondition::Root::create(current, false);
      // The callback reaches this window through a plain pointer, so the window must outlive the
      // pushed filter.
      filter->setCallback([this](const MonsterList::Result (&pair)[2]) {
        m_monsterList->setSearchCondition(pair[0], pair[1], true);
        updateMonsterListState();
      });
      if (getMenuManager() != nullptr) getMenuManager()->push(filter);
    });
  }

  // Marks which plates can still become a parent, from the uids in the coupling data. With a sex 0
  // father and no mother, sex 0 plates go off while sex 1 and sex 2 stay on. With a sex 2 father,
  // sex 2 goes off as well, since two sex 2 parents are not allowed. It has to run after a uid,
  // the page, the sort order or the filter changes.
  void updateMonsterListState() {
    const uint32_t f = m_couplingData.GetFatherUID();
    const uint32_t mo = m_couplingData.GetMotherUID();
    // The lookup may give null even for a set uid, so the sex tests below check the pointers
    // first.
    const MONSTER_INFO* father = f != 0 ? SynGame_GetMonsterInfo(f) : nullptr;
    const MONSTER_INFO* mother = mo != 0 ? SynGame_GetMonsterInfo(mo) : nullptr;
    m_monsterList->forEachMonsterPlate([&](MonsterPlate& plate, int, int) {
      const MONSTER_INFO* m = plate.monsterPlateInfo().field;
      if (m == nullptr) return false;
      const bool parent = (f != 0 && m->uid == f) || (mo != 0 && m->uid == mo);
      bool unavailable = false;
      if (!parent) {
        switch (m->sex) {
          case 2:
            unavailable = (f != 0 && mo != 0) || (father != nullptr && father->sex == 2) || (mother != nullptr && mother->sex == 2);
            break;
          case 1: unavailable = mo != 0; break;
          case 0: unavailable = f != 0; break;
          // Any sex other than 0, 1 or 2 is never offered.
          default: unavailable = true; break;
        }
      }
      if (unavailable) {
        plate.setEnable(false);
        return false;
      }
      plate.setEnable(true);
      plate.setGrayOut(m->prm.level < kParentLevel);
      // A monster below level 10 stays touchable although it is greyed and cannot be dragged, so
      // its detail can still be opened.
      plate.enableTouch(true);
      plate.enableDrag(m->prm.level >= kParentLevel);
      return false;
    });
  }

  ParentStatusWindow& window(eParentType side) { return *m_statusWindow.at(side); }
  static eParentType other(eParentType side) { return side == Father ? Mother : Father; }
  void setParentUid(eParentType side, uint32_t uid) {
    if (side == Father) {
      m_couplingData.SetFatherUID(uid);
    } else {
      m_couplingData.SetMotherUID(uid);
    }
  }

  // A sex-2 parent beside a sex-2 parent: the other one goes back to the list.
  void dropSecondBothSexes(eParentType side, const MONSTER_INFO& incoming) {
    if (incoming.sex != 2) return;
    ParentStatusWindow& partner = window(other(side));
    // The uid is read before the window is emptied, because restoreMonsterList needs it
    // afterwards. A window that holds no uid is left alone.
    const uint32_t partnerUid = partner.getUid();
    if (partnerUid == 0) return;
    if (kept(partnerUid, "SynGame_GetMonsterInfo(partnerUid)").sex != 2) return;
    partner.setMonster(0);
    setParentUid(other(side), 0);
    restoreMonsterList(partnerUid);
  }

  // Puts a plate dropped outside the list into the slot under the point. Sex 1 never fits the
  // father side nor sex 0 the mother side; sex 2 fits both. A point over neither window, or over
  // the partner's side in a meeting, leaves everything as it was.
  void dropPlate(MonsterPlate& plate, const tovix2d::Vec2& point) {
    m_isDragging = false;
    if (!plate.isEnableDrag()) return;
    const MONSTER_INFO* m = plate.monsterPlateInfo().field;
    if (m == nullptr) return;
    const auto accepts = [&](eParentType side) {
      const bool sexFits = side == Father ? m->sex != 1 : m->sex != 0;
      const bool free = !(m_isMarriageMeeting && m_partnerType == side);
      return sexFits && free && Tovix2dEx::isContains(window(side).nodeTree(), point);
    };
    eParentType target;
    if (accepts(Father)) {
      target = Father;
    } else if (accepts(Mother)) {
      target = Mother;
    } else {
      return;
    }
    // The record is copied because the pointer came from the plate that removeMonster takes away
    // below, while its uid is still needed afterwards.
    const MONSTER_INFO incoming = *m;
    // Read before setMonster overwrites the slot; 0 means the slot was empty and nothing goes back
    // to the list.
    const uint32_t displaced = window(target).getUid();
    window(target).setMonster(incoming.uid);
    setParentFocus(false, 2);
    dropSecondBothSexes(target, incoming);
    // The monster that leaves the slot takes the first free place before the dropped plate's
    // place is freed, so it never lands in that new hole.
    if (displaced != 0) restoreMonsterList(displaced);
    m_monsterList->removeMonster(plate);
    if (::SoundPlayer* sound = Main::SoundPlayer()) sound->sePlay(kSetParentSe);
    setParentUid(target, incoming.uid);
    // Selection and selected uid are cleared together; a plate left selected would make
    // updateChoose open the detail again.
    m_selectUid = 0;
    m_monsterList->clearSelection();
    updateMonsterListState();
    m_parentDetail->close();
    afterSlotFilled();
  }

  // With both parents set the candidates are built anew from the coupling data, so the uids must
  // be stored before this is called.
  void afterSlotFilled() {
    if (m_couplingData.isSetParents()) {
      m_childListWindow->setChild(m_couplingData);
      showPanel(PanelChildList);
    } else {
      showPanel(PanelParent);
    }
  }

  void restoreMonsterList(uint32_t uid) {
    const MONSTER_INFO& m = kept(uid, "SynGame_GetMonsterInfo(uid)");
    m_monsterList->addMonster(Corvane::Menu::MonsterPlateInfo(m, nullptr));
  }

  // Sex 0 lights the father frame, sex 1 the mother frame, 2 and above both, which is why (false,
  // 2) serves to clear everything. In a meeting with the partner as father, sex 2 shows both
  // frames but plays the animation on the mother's alone.
  void setParentFocus(bool on, int sex) {
    tovix2d::Node& root = getRootNode() != nullptr ? *getRootNode() : nodeTree();
    std::vector<tovix2d::Node*> shown;
    if (sex == 0 || sex >= 2) shown.push_back(&Tovix2dEx::child(root, "node_father_focus"));
    if (sex == 1 || sex >= 2) shown.push_back(&Tovix2dEx::child(root, "node_mother_focus"));
    std::vector<tovix2d::Node*> animated = shown;
    if (on && m_isMarriageMeeting && sex >= 2) {
      animated = {&Tovix2dEx::child(root, m_partnerType == Father ? "node_mother_focus" : "node_father_focus")};
    }
    for (tovix2d::Node* n : shown) n->setVisible(on);
    // Visibility is already set at this point, so without an animation manager the frames still
    // appear and vanish, just without the clip.
    creator::AnimationManager* anim = animationManager();
    if (anim == nullptr) return;
    for (tovix2d::Node* n : animated) {
      if (on) {
        anim->playAnimationClip(n, kFocusClip);
      } else if (anim->hasAnimationClip(n, kFocusClip)) {
        anim->stopAnimationClip(n, kFocusClip);
      }
    }
  }
  void focusFor(int sex) {
    // Both frames are cleared first: after a sex 2 monster, a sex 0 one would otherwise leave the
    // mother frame lit.
    setParentFocus(false, 2);
    setParentFocus(true, sex);
  }

  void showParentDetail(uint32_t uid) {
    m_selectUid = uid;
    m_parentDetail->setMonsterInfo(uid, withheld());
    // During a drag the provisional uid in the coupling data equals this monster's, so the drag
    // flag keeps it from being treated as a chosen parent. Chosen ones get the set with close and
    // release, others the father and mother buttons.
    const bool chosen = !m_isDragging && (uid == m_couplingData.GetFatherUID() || uid == m_couplingData.GetMotherUID());
    m_parentDetail->setButtonSet(chosen, false);
    showPanel(PanelParent);
  }

  // The right-hand area: the candidate list shows from panel 1, the child detail only at 2.
  void showPanel(ePanel panel) {
    m_childListWindow->setVisible(panel != PanelParent);
    if (panel != PanelChildDetail) {
      m_childDetail->close();
      if (m_blackLayer->getParent() != nullptr) m_blackLayer->removeFromParent();
    }
    m_panel = panel;
  }

  void onSkill(uint32_t uid) {
    if (uid == 0) return;
    enable(false);
    if (getMenuManager() != nullptr) getMenuManager()->push(Corvane::Field::Menu::Skill::Allocation::create(uid, true));
  }

  void pushStatus(const MONSTER_INFO& m) {
    // A record with uid 0 has no status window to open, and the screen stays enabled.
    if (m.uid == 0) return;
    enable(false);
    tovix2d::RefPtr<Corvane::Menu::Window::TitleAndMonsterStatus> status =
        Corvane::Menu::Window::TitleAndMonsterStatus::create(
            static_cast<Corvane::Menu::TitleAndMonsterStatus::eStatusType>(0));
    status->setMonster(m, boost::none);
    if (getMenuManager() != nullptr) getMenuManager()->push(status);
  }

  // A slot with a uid holds a kept monster and opens the detail with its release button. The
  // partner of a meeting is shown from its record instead, with no uid selected, so the release
  // handler has nothing to act on.
  void onStatusTap(ParentStatusWindow& w) {
    if (w.getUid() != 0) {
      // The list selection must go first, or updateChoose would replace this detail with the
      // selected plate's on its next run.
      m_monsterList->clearSelection();
      focusFor(kept(w.getUid(), "SynGame_GetMonsterInfo(uid)").sex);
      showParentDetail(w.getUid());
      return;
    }
    if (!w.isPartner()) return;
    m_selectUid = 0;
    m_monsterList->clearSelection();
    const MONSTER_INFO& partner = w.getMonsterInfo();
    focusFor(partner.sex);
    m_parentDetail->setMonsterInfo(partner);
    m_parentDetail->setButtonSet(true, false);
    showPanel(PanelParent);
  }

  void onStatusDropOut(ParentStatusWindow& w, MonsterPlate& plate, const tovix2d::Vec2& point) {
    // Nothing: the point is not the list's; an empty holder: the list refused the monster.
    const MonsterList::DropResult taken = m_monsterList->dropMonsterPlate(plate, point, std::nullopt, false);
    if (!taken || !*taken) return;
    setParentFocus(false, 2);
    // The uids are compared before the window is emptied, since its own uid is what tells which
    // side to clear.
    if (m_couplingData.GetFatherUID() == w.getUid()) m_couplingData.SetFatherUID(0);
    if (m_couplingData.GetMotherUID() == w.getUid()) m_couplingData.SetMotherUID(0);
    m_selectUid = 0;
    w.setMonster(0);
    updateMonsterListState();
    m_monsterList->clearSelection();
    m_parentDetail->close();
    showPanel(PanelParent);
  }

  void onParentDetailClosed() {
    setParentFocus(false, 2);
    // With both parents still set, closing the detail brings the candidates back; with one
    // missing, the parent panel stays.
    showPanel(m_couplingData.isSetParents() ? PanelChildList : PanelParent);
    m_selectUid = 0;
    m_monsterList->clearSelection();
  }

  // Reaches the same end as a drop, but starts from the selected uid rather than from a plate. The
  // old monster goes back to the list first, then the new one's plate is searched by uid and
  // removed, and last the window and the coupling data take the uid.
  void onParentDetailSelect(eParentType t) {
    setParentFocus(false, 2);
    if (m_selectUid == 0) return;
    const MONSTER_INFO incoming = kept(m_selectUid, "SynGame_GetMonsterInfo(m_select_uid)");
    ParentStatusWindow& target = *m_statusWindow.at(static_cast<size_t>(t));
    if (target.getUid() != 0) restoreMonsterList(target.getUid());
    dropSecondBothSexes(t, incoming);
    const uint32_t uid = m_selectUid;
    m_monsterList->forEachMonsterPlate([&](MonsterPlate& plate, int, int) {
      if (plate.uid() != uid) return false;
      m_monsterList->removeMonster(plate);
      return true;
    });
    target.setMonster(uid);
    setParentUid(t, uid);
    m_selectUid = 0;
    m_monsterList->clearSelection();
    updateMonsterListState();
    afterSlotFilled();
  }

  void onParentDetailRelease() {
    if (m_selectUid != 0) restoreMonsterList(m_selectUid);
    setParentFocus(false, 2);
    for (eParentType side : {Father, Mother}) {
      const uint32_t uid = side == Father ? m_couplingData.GetFatherUID() : m_couplingData.GetMotherUID();
      // The selected uid must stay set until the loop is done, as it decides which side is
      // emptied. With 0 neither side changes.
      if (m_selectUid == 0 || uid != m_selectUid) continue;
      setParentUid(side, 0);
      window(side).setMonster(0);
    }
    m_selectUid = 0;
    m_monsterList->clearSelection();
    updateMonsterListState();
  }

  // Builds the child for the tapped candidate and shows it. The record is held by reference, so
  // the skill written below goes into the record that CreateChildParam returned, not into a copy.
  void onCandidate(int index) {
    MONSTER_INFO& child = ::refOfThrow(m_couplingData.CreateChildParam(index), "mCouplingData.CreateChildParam(index)",
                                       __FILE__, __LINE__, __func__);
    // When the skill list is not empty, the first row is given the kind's specific skill with 0
    // points.
    if (m_couplingData.CreateSkillList(index) > 0) {
      child.skill[0].id = static_cast<uint16_t>(m_couplingData.GetSpecificSkillID(child.kind, child.step));
      child.skill[0].value = 0;
    }
    m_childDetail->setMonster(child, true);
    m_panel = PanelChildDetail;
    if (m_blackLayer->getParent() == nullptr) {
      tovix2d::Node& root = getRootNode() != nullptr ? *getRootNode() : nodeTree();
      Tovix2dEx::child(root, "node_black_board").addChild(m_blackLayer.get());
    }
  }

  void onChildDecide() {
    // Both parents and their levels are checked again at the decision. Levels 10 and 10 start the
    // questions, 10 and 9 do nothing.
    if (!m_couplingData.isSetParents()) return;
    if (m_couplingData.GetFatherMonsInfo()->prm.level < kParentLevel ||
        m_couplingData.GetMotherMonsInfo()->prm.level < kParentLevel) {
      return;
    }
    m_step = StepAsk;
    setProc(ProcCrest);
  }

  // Goes one step back to the candidates: the blinking of the visible icons is stopped, the detail
  // closed and the layer detached, while both parents stay chosen.
  void onChildClose() {
    for (int i = 0; i < ChildListWindow::kIconNum; ++i) {
      ChildListIcon& icon = m_childListWindow->icon(i);
      if (icon.isVisible()) icon.plate().setBlink(false, false);
    }
    m_childListWindow->setVisible(true);
    m_childDetail->close();
    if (m_blackLayer->getParent() != nullptr) m_blackLayer->removeFromParent();
    m_panel = PanelChildList;
  }

  void updateChoose() {
    tovix2d::Node* listParent = m_monsterList->getParent();
    tovix2d::Node* detailParent = m_parentDetail->getParent();
    tovix2d::Node* statusParent = m_statusWindow[Father]->getParent();
    if (listParent != nullptr && detailParent != nullptr && statusParent != nullptr) {
      // The holder of the touched plate is raised above the other areas so that the plate is drawn
      // over them while it moves. The list is asked first; the status windows count when no
      // selected plate is touched there.
      if (m_monsterList->isTouchingSelectedMonsterPlate()) {
        listParent->setLocalZOrder(1);
        detailParent->setLocalZOrder(0);
        statusParent->setLocalZOrder(0);
      } else {
        for (eParentType side : {Father, Mother}) {
          if (!window(side).plate().isTouching()) continue;
          statusParent->setLocalZOrder(1);
          listParent->setLocalZOrder(0);
          window(side).setLocalZOrder(1);
          window(other(side)).setLocalZOrder(0);
        }
      }
    }
    MonsterPlate* selected = m_monsterList->selectedMonsterPlate();
    if (selected == nullptr) return;
    const MONSTER_INFO& m =
        ::refOfThrow(selected->monsterPlateInfo().field, "m_monster_list->selectedMonsterPlate()", __FILE__, __LINE__, __func__);
    // The detail is filled once per selection, not on each update, because showParentDetail stores
    // the uid compared here.
    if (m.uid == m_selectUid) return;
    if (m.prm.level < kParentLevel) {
      setParentFocus(false, 2);
    } else {
      focusFor(m.sex);
    }
    showParentDetail(m.uid);
  }

  // Opens a box whose title and body come from the same message file. Once it is open the step is
  // StepWaiting, so the callback has to move the step or the state on, or the run would stand
  // still.
  tovix2d::RefPtr<NoticeWindow> ask(std::vector<NoticeWindow::eButton> buttons, int titleFile, int title, int body,
                                    NoticeWindow::Callback callback) {
    tovix2d::RefPtr<NoticeWindow> box =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, std::move(buttons), true, true);
    box->setIndexText(text(titleFile, title));
    box->setText(text(titleFile, body));
    box->setCallback(std::move(callback));
    m_step = StepWaiting;
    return box;
  }

  // Asks before a parent with a crest is used, and is skipped when neither has one. The macro text
  // is message 1 for both parents, 2 for the father alone and 3 for the mother alone. No leads to
  // the cancel state.
  void updateReleaseCrest() {
    if (m_step != StepAsk) return;
    const bool first = m_couplingData.GetFatherMonsInfo()->optional_feat.crest_id != 0;
    const bool second = m_couplingData.GetMotherMonsInfo()->optional_feat.crest_id != 0;
    if (!first && !second) {
      m_step = StepAsk;
      setProc(ProcPlusTraits);
      return;
    }
    setMacro(GetMessageStartPoint(4, 84, static_cast<unsigned short>(first && second ? 1 : first ? 2 : 3)), 0);
    ask({NoticeWindow::No, NoticeWindow::Yes}, 84, 5, 4, [this](NoticeWindow&, NoticeWindow::eButton b) {
      m_step = StepAsk;
      setProc(b == NoticeWindow::Yes ? ProcPlusTraits : ProcCancel);
    });
  }

  // Tells which traits the child's plus value brings; below 25 the box is skipped. With plus 60,
  // feat entries 5 and 6 go to offsets 32 and 64 and the body is message 86; from 100 entry 7
  // joins at 96 with message 87. Offset 0 holds the text for the child's kind.
  void updateReleaseSkill() {
    if (m_step == StepGoOn) {
      m_step = StepAsk;
      setProc(ProcNeo);
      return;
    }
    if (m_step != StepAsk) return;
    const MONSTER_INFO& child = VOP_REF_OF_THROW(m_couplingData.GetChildInfo());
    const int plus = child.couple_plus;
    if (plus < 25) {
      m_step = StepGoOn;
      return;
    }
    setMacro(GetMessageStartPoint(2, 0, static_cast<unsigned short>(child.kind)), 0);
    const ENMYKINDTBL_STRC* kind = EnmyKind_GetEnmyKindInfo(EnmyKind_GetKindToPersonalityKind(child.kind));
    const int entries[] = {5, 6, 7};
    const int needs[] = {25, 50, 100};
    for (int k = 0; k < 3; ++k) {
      // Without kind data the ids count as 0, and an id of 0 writes no macro.
      const int id = kind != nullptr ? kind->feat[entries[k]] : 0;
      if (plus >= needs[k] && id != 0) setMacro(GetMessageStartPoint(8, 0, static_cast<unsigned short>(id)), 32 * (k + 1));
    }
    ask({NoticeWindow::Decision}, 13, 84, plus >= 100 ? 87 : plus >= 50 ? 86 : 85,
        [this](NoticeWindow&, NoticeWindow::eButton) { m_step = StepGoOn; });
  }

  // Has three parts by step. The first asks just when the rank is 9 and otherwise goes straight to
  // continue. No sets StepGoOn, and the demerit check picks the next state. Yes pushes the
  // characteristics window and leaves the step waiting, so the last part polls that window.
  void updateNeo() {
    const MONSTER_INFO& child = VOP_REF_OF_THROW(m_couplingData.GetChildInfo());
    if (m_step == StepAsk) {
      if (EnmyKind_GetRank(child.kind, child.step, child.couple_plus) != 9) {
        setProc(ProcContinue);
        return;
      }
      ask({NoticeWindow::No, NoticeWindow::Yes}, 13, 70, 71, [this](NoticeWindow&, NoticeWindow::eButton b) {
        if (b == NoticeWindow::Yes) {
          m_characteristicsWindow = ChangeCharacteristics::create(m_couplingData);
          if (getMenuManager() != nullptr) getMenuManager()->push(m_characteristicsWindow);
        } else {
          m_step = StepGoOn;
        }
      });
      return;
    }
    if (m_step == StepGoOn) {
      m_step = StepAsk;
      setProc(::CouplingUtil::DEMERIT::CheckDemerit(m_couplingData.GetChildInfo()) ? ProcDemerit : ProcContinue);
      return;
    }
    if (m_characteristicsWindow) {
      // A result of -200 returns to choosing and 0 goes on to continue; with any other value the
      // window is asked again on the next update.
      const int32_t left = m_characteristicsWindow->checkBackClose();
      if (left == -200) {
        m_step = StepAsk;
        setProc(ProcChoose);
        m_characteristicsWindow = nullptr;
      } else if (left == 0) {
        m_step = StepAsk;
        setProc(ProcContinue);
        m_characteristicsWindow = nullptr;
      }
    }
  }

  void updateDemerit() {
    if (m_step != StepAsk) return;
    const OPTIONAL_FEAT& o = VOP_REF_OF_THROW(m_couplingData.GetChildInfo()).optional_feat;
    // Both entries are offered to the macros, but the second decides the wording: message 102 when
    // it is set, 101 when it is 0.
    setMacro(GetMessageStartPoint(8, 0, o.demeritFeat[0]), 0);
    setMacro(GetMessageStartPoint(8, 0, o.demeritFeat[1]), 32);
    ask({NoticeWindow::No, NoticeWindow::Yes}, 13, 193, o.demeritFeat[1] != 0 ? 102 : 101,
        [this](NoticeWindow&, NoticeWindow::eButton b) {
          m_step = StepAsk;
          setProc(b == NoticeWindow::Yes ? ProcContinue : ProcCancel);
        });
  }

  int m_panel = PanelParent;
  // The kept monster in the detail plate, or 0 when none is shown or when the plate shows a
  // meeting partner.
  uint32_t m_selectUid = 0;
  tovix2d::RefPtr<ChildListWindow> m_childListWindow;
  tovix2d::RefPtr<ParentDetail> m_parentDetail;
  tovix2d::RefPtr<MonsterList> m_monsterList;
  tovix2d::RefPtr<ChildDetail> m_childDetail;
  // Held here because the layer leaves its parent whenever the child detail closes and is attached
  // again later.
  tovix2d::RefPtr<tovix2d::Node> m_blackLayer;
  bool m_isMarriageMeeting = false;
  // Has a meaning just in a marriage meeting; elsewhere it keeps its start value and withheld()
  // hides it.
  eParentType m_partnerType = Father;
  std::array<tovix2d::RefPtr<ParentStatusWindow>, 2> m_statusWindow;
  int m_step = StepAsk;
  // Set from the Yes answer until updateNeo has read a final result, then dropped.
  tovix2d::RefPtr<ChangeCharacteristics> m_characteristicsWindow;
  bool m_isDragging = false;
};

}  // namespace

tovix2d::RefPtr<ParentSelect> ParentSelect::create(CouplingData& data) {
  return Tovix2dEx::createNode<ParentSelectImpl, ParentSelect>(data);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
