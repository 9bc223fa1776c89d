/*
 * Keeps the list of monsters to send and draws it as eight plates, with a reward text and a decide
 * button. Changes to the list or the selection end in refresh, which brings plates, text and
 * button in line with it and, when asked, has the Machine draw a new result. Touches on the plates
 * update the selection and are passed to the owner's callbacks; the owner decides what a drop
 * outside means. Confirming hands over the stored preview, not a fresh draw.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Menu/Formation.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Menu {

namespace {

using Corvane::Menu::MonsterPlate;
using Corvane::Menu::Window::NoticeWindow;

// Total prize count -> preview message: the first key above the total.
const std::map<int, int> s_rewardMessage = {{20, 3}, {30, 4}, {999, 5}};

// An invisible node hides its whole subtree from the test, while a visible child counts even where
// it reaches beyond its parent's bounds.
bool treeContains(const tovix2d::Node& node, const tovix2d::Vec2& point) {
  if (!node.isVisible()) return false;
  if (Tovix2dEx::isContains(node, point)) return true;
  for (const tovix2d::Node* child : node.getChildren()) {
    if (treeContains(*child, point)) return true;
  }
  return false;
}

void setMacroMessage(unsigned char file, unsigned short number, int offset) {
  const unsigned char* message = GetMessageStartPoint(4, file, number);
  // When the message is not found, the buffer keeps what it held at this offset.
  if (message != nullptr) SetMcrMesBuf(message, static_cast<int>(MsgLen(message)), offset);
}

class FormationImpl final : public Formation {
public:
  // The machine is held by reference and must outlive this node.
  FormationImpl(InitializationParameter parameter, const Machine& machine)
      : m_parameter(std::move(parameter)), m_machine(machine) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    // Slot nodes are numbered from 01 to 08 in the layout, while the arrays start at 0, hence the
    // n - 1 below.
    for (int n = 1; n <= kSlotNum; ++n) {
      char name[64];
      std::snprintf(name, sizeof(name), "%s%02d", "node_monster_plate_party", n);
      tovix2d::Node& holder = Tovix2dEx::child(*this, name);
      tovix2d::RefPtr<MonsterPlate> plate = MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(nullptr, nullptr));
      holder.addChild(plate.get());
      if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*plate);
      plate->setVisible(false);
      plate->setVisibleGenderIcon(true);
      plate->setVisiblePartyStandbyIcon(true);
      plate->setVisibleSizeIcon(true);
      plate->setSelectCallback([this](MonsterPlate& p) { touchBegan(p); });
      plate->setReleaseCallback([this](MonsterPlate& p, const tovix2d::Vec2& point) { touchEnded(p, point); });
      // The callback is looked up at the time of the touch, so the owner may set or replace it
      // after the plates are made.
      plate->setDoubleTouchCallback([this](MonsterPlate& p) {
        if (m_onDoubleTouch) m_onDoubleTouch(p);
      });
      m_holders[static_cast<std::size_t>(n - 1)] = &holder;
      m_plates[static_cast<std::size_t>(n - 1)] = plate;
    }
    m_reward = &Tovix2dEx::child<tovix2d::Label>(*this, "lab_reward");
    tovix2d::Node& button = Tovix2dEx::child(*this, "node_btn_decision");
    Tovix2dEx::child(button, "node_default");
    m_decide = Corvane::Menu::Button::Basic::create();
    m_decide->setup(&button, 0, [this](const Corvane::Menu::Button::CallbackInfo&) { onDecide(); });
    setDecide(false);
    // Needs the label and the button set above. With the list still empty, it shows the empty text
    // and leaves the button off.
    refresh(false);
  }

  bool addMonster(MonsterPlate& plate, const tovix2d::Vec2& point) override {
    const MONSTER_INFO* monster = plate.monsterPlateInfo().field;
    // Refuses a plate without a monster, which keeps null out of m_formation; onDecide reads the
    // entries without a check. A monster already in the list is not refused here; hasMonster
    // answers that.
    if (monster == nullptr || !treeContains(nodeTree(), point) || m_formation.size() >= kSlotNum) return false;
    Corvane::Menu::Se::playMonsterSet();
    std::size_t at = m_formation.size();
    for (std::size_t k = 0; k < m_holders.size(); ++k) {
      // A hidden slot still counts as hit: an empty slot takes the drop as an append.
      if (Tovix2dEx::isContains(*m_holders[k], point)) {
        // Dropping on a taken slot inserts there and moves the rest back: with 3 monsters, a drop
        // on index 1 moves the old entries 1 and 2 to 2 and 3. A drop on index 6 appends at 3.
        if (k < m_formation.size()) at = k;
        break;
      }
    }
    m_formation.insert(m_formation.begin() + static_cast<std::ptrdiff_t>(at), monster);
    m_selected = monster;
    refresh(true);
    return true;
  }

  bool hasMonster(const MONSTER_INFO& monster) const override {
    // Compares addresses, not uids, so a copy of the same monster is not found.
    return std::find(m_formation.begin(), m_formation.end(), &monster) != m_formation.end();
  }

  void removeMonster(const MONSTER_INFO& monster) override {
    m_formation.erase(std::remove(m_formation.begin(), m_formation.end(), &monster), m_formation.end());
    if (m_selected == &monster) m_selected = nullptr;
    // Draws a new preview even if the monster was not in the list.
    refresh(true);
  }

  void clearMonsters() override {
    m_formation.clear();
    m_selected = nullptr;
    refresh(true);
  }

  void clearSelect() override {
    m_selected = nullptr;
    // Passing false keeps the current preview, so a change of selection does not roll new prizes.
    refresh(false);
  }

  // Holds until the next refresh, which sets the button again from the list and the preview.
  void disableDecide() override { setDecide(false); }

  void setCallbackDropOut(DropCallback f) override { m_onDropOut = std::move(f); }
  void setCallbackDecide(DecideCallback f) override { m_onDecided = std::move(f); }
  void setCallbackCancel(std::function<void()> f) override { m_onCancel = std::move(f); }
  void setCallbackTouchBegan(PlateCallback f) override { m_onTouchBegan = std::move(f); }
  void setCallbackTouchEnded(PlateCallback f) override { m_onTouchEnded = std::move(f); }
  void setCallbackDoubleTouch(PlateCallback f) override { m_onDoubleTouch = std::move(f); }

  const Machine::Formation& formation() const override { return m_formation; }
  const AUTOCOUPLING_INFO& preview() const override { return m_preview; }
  bool isDecideEnabled() const override { return m_decideEnabled; }
  MonsterPlate& plate(int slot) override { return *m_plates.at(static_cast<std::size_t>(slot)); }

  void onDecide() override {
    const std::vector<Corvane::Menu::MonsterPlateInfo> party = Corvane::Menu::makeMonsterPlateInfosByPartySaveData();
    std::size_t sent = 0;
    for (const Corvane::Menu::MonsterPlateInfo& info : party) {
      // Matches by uid because the party list is built separately and need not point to the same
      // records.
      const auto same = [&](const MONSTER_INFO* m) { return info.field != nullptr && m->uid == info.field->uid; };
      if (std::any_of(m_formation.begin(), m_formation.end(), same)) ++sent;
    }
    Corvane::Menu::Se::playOpenWindow();
    // With a party of 3, the warning appears once all 3 are in the formation; monsters from
    // outside the party do not count. The list stays as it is, and neither the decide nor the
    // cancel callback runs.
    if (sent == party.size()) {
      // Nobody would be left to travel with: only a warning.
      m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
      m_box->setIndexText(Ui::Utils::message(4, 14, 0));
      m_box->setMessage(4, 14, 6);
      m_box->setCallback([](NoticeWindow&, NoticeWindow::eButton) { Corvane::Menu::Se::playDecide(); });
      return;
    }
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Yes, NoticeWindow::No},
                                                     true, true);
    m_box->setIndexText(Ui::Utils::message(4, 14, 0));
    m_box->setMessage(4, 14, 7);
    // The preview is read when Yes is pressed, not when the box opens.
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::Yes) {
        Corvane::Menu::Se::playDecide();
        if (m_onDecided) m_onDecided(m_formation, m_preview);
      } else {
        Corvane::Menu::Se::playCancel();
        if (m_onCancel) m_onCancel();
      }
    });
  }

private:
  // Changes the flag and the button together, so isDecideEnabled matches what is shown.
  void setDecide(bool on) {
    m_decideEnabled = on;
    m_decide->setEnable(on);
  }

  // Hides all plates and then shows the first ones, one for each list entry, so slots freed by a
  // removal disappear. A true newPreview rolls the result again; false leaves preview and text
  // alone unless the list is empty.
  void refresh(bool newPreview) {
    for (const auto& p : m_plates) p->setVisible(false);
    for (std::size_t i = 0; i < m_formation.size(); ++i) {
      MonsterPlate& p = *m_plates[i];
      // A plate under the finger keeps its monster: resetting it would end the touch.
      if (p.monsterPlateInfo().field != m_formation[i]) {
        p.resetMonsterPlateInfo(Corvane::Menu::MonsterPlateInfo(m_formation[i], nullptr));
      }
      p.setVisible(true);
      p.setBlink(m_formation[i] == m_selected, false);
    }
    if (m_formation.empty()) {
      // Clearing the record sets its child to 0 and drops the result of the former list.
      m_preview = AUTOCOUPLING_INFO{};
      m_reward->setString(Ui::Utils::message(4, 14, 1));
    } else if (newPreview) {
      m_preview = m_machine.prepareAutocouplingInfo(m_formation);
      // The preview's text reads its values from the message-code buffer, so the rank goes in
      // as the codes of its message, not as display text.
      setMacroMessage(5, static_cast<unsigned short>(
                             EnmyKind_GetDispStringRank(Coupling::MonsterInfo::defaultRank(m_preview.monster))),
                      0);
      int total = 0;
      for (const auto& entry : m_preview.item) total += entry.rank;
      // A total of 19 finds key 20 and message 3; a total of 20 finds key 30 and message 4. With
      // no key above the total, the first message is used.
      const auto it = s_rewardMessage.upper_bound(total);
      const int number = it != s_rewardMessage.end() ? it->second : s_rewardMessage.begin()->second;
      // Offset 32 keeps this text apart from the rank at offset 0. Both must be in the buffer
      // before the label's message is expanded below.
      setMacroMessage(14, static_cast<unsigned short>(number), 32);
      m_reward->setString(Ui::Utils::message(4, 14, 2));
    }
    // A preview without a child (incomplete tables) would send the monsters for nothing.
    setDecide(!m_formation.empty() && m_preview.monster != 0);
  }

  // Raises the plate's parent, since the slot holders are what the drawing order is decided
  // between; the touched plate then lies above the other slots.
  void touchBegan(MonsterPlate& plate) {
    m_selected = plate.monsterPlateInfo().field;
    refresh(false);
    ::refOfThrow(plate.getParent(), "plate.getParent()", __FILE__, __LINE__, __func__).setLocalZOrder(1);
    if (m_onTouchBegan) m_onTouchBegan(plate);
  }

  void touchEnded(MonsterPlate& plate, const tovix2d::Vec2& point) {
    ::refOfThrow(plate.getParent(), "plate.getParent()", __FILE__, __LINE__, __func__).setLocalZOrder(0);
    // The drop is reported before the end of the touch. The list is not changed here; a monster
    // leaves it when the owner calls removeMonster.
    if (!treeContains(nodeTree(), point) && m_onDropOut) m_onDropOut(plate, point);
    if (m_onTouchEnded) m_onTouchEnded(plate);
  }

  InitializationParameter m_parameter;
  const Machine& m_machine;
  // Borrowed pointers in slot order: entry i is shown by m_plates[i]. The records must stay valid
  // while they are listed.
  Machine::Formation m_formation;
  std::array<tovix2d::RefPtr<MonsterPlate>, kSlotNum> m_plates;
  std::array<tovix2d::Node*, kSlotNum> m_holders{};
  // Marks the plate that blinks; null when nothing is selected.
  const MONSTER_INFO* m_selected = nullptr;
  // Result of the latest draw, passed on unchanged when the player confirms.
  AUTOCOUPLING_INFO m_preview{};
  tovix2d::Label* m_reward = nullptr;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decide;
  bool m_decideEnabled = false;
  tovix2d::RefPtr<NoticeWindow> m_box;
  DropCallback m_onDropOut;
  DecideCallback m_onDecided;
  std::function<void()> m_onCancel;
  PlateCallback m_onTouchBegan;
  PlateCallback m_onTouchEnded;
  PlateCallback m_onDoubleTouch;
};

}  // namespace

tovix2d::RefPtr<Formation> Formation::create(const InitializationParameter& parameter, const Machine& machine) {
  return Tovix2dEx::createNode<FormationImpl, Formation>(parameter, machine);
}

}  // namespace Menu
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
