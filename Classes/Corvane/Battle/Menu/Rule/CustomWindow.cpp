/*
 * Shows the custom rules as five rows of buttons and writes each pick straight into the delivery's
 * nowCursor. setupInputList builds one CustomButtonList per row; its callback runs a change
 * method, then changeChoice, then the rule display. Selecting the saved choices during setup takes
 * the same path, so the display follows them before any tap. customCursor changes only when the
 * save button is pressed.
 */
#include "Corvane/Battle/Menu/Rule/CustomWindow.h"

#include <string>

#include "App/MainSlots.h"
#include "Corvane/Battle/Menu/Rule/CustomButtonList.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {
namespace {

constexpr unsigned kDecideSe = 0x10002CD;

class CustomWindowImpl final : public CustomWindow {
public:
  explicit CustomWindowImpl(Delivery& delivery) : CustomWindow(delivery) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/farm/kz_menu_farm_custom_rule.ccreator";
  }

  // The override without arguments hides the base overload of the same name, so the call has to
  // name WindowBase.
  void setRuleDisp() override { WindowBase::setRuleDisp(static_cast<eRuleItem>(delivery().ruleItem), delivery().nowCursor); }

  void setupInputList() override {
    // The rows start from the saved choices, while the picks they trigger write nowCursor; reading
    // and writing never touch the same cursor.
    const Cursor& saved = delivery().customCursor;
    // The four lists are matched by position: entry 1 is the strategy row with 2 buttons,
    // changeTactics, saved.strategy and title 4. A new row needs an entry in each of them, as the
    // at() calls in setupButtonList throw on a shorter list.
    setupButtonList({{"node_list_round", "lab_index01", 3, nullptr},
                     {"node_list_strategy", "lab_index02", 2, nullptr},
                     {"node_list_swap", "lab_index02", 3, nullptr},
                     {"node_list_family", "lab_index02", 3, nullptr},
                     {"node_list_time", "lab_index02", 3, nullptr}},
                    {[this](int i) { changeRound(i); }, [this](int i) { changeTactics(i); },
                     [this](int i) { changeExchange(i); }, [this](int i) { changeKind(i); },
                     [this](int i) { changeTime(i); }},
                    {saved.round, saved.strategy, saved.swap, saved.family, saved.time}, {3, 4, 5, 6, 7});
    setupTheSaveChangesButton();
  }

  void changeRound(int index) override { changeChoice(&Cursor::round, index); }
  void changeTactics(int index) override { changeChoice(&Cursor::strategy, index); }
  void changeExchange(int index) override { changeChoice(&Cursor::swap, index); }
  void changeKind(int index) override { changeChoice(&Cursor::family, index); }
  void changeTime(int index) override { changeChoice(&Cursor::time, index); }
  void updateTheChangedRuleItem() override { setRuleDisp(); }
};

}  // namespace

CustomWindow::CustomWindow(Delivery& delivery) : WindowBase(delivery) {}
CustomWindow::~CustomWindow() = default;

// The member pointer names the choice to write, so one body serves all five rows: changeTime(2)
// sets nowCursor.time to 2. The rule table is not rebuilt here; that waits for the save button.
void CustomWindow::changeChoice(int32_t Cursor::*choice, int index) {
  delivery().nowCursor.*choice = index;
  updateTheChangedRuleItem();
}

CustomButtonList* CustomWindow::buttonList(size_t row) const { return row < m_lists.size() ? m_lists[row].get() : nullptr; }

void CustomWindow::setupButtonList(const std::vector<CustomButtonInfo>& rows,
                                   const std::vector<std::function<void(int)>>& callbacks, const std::vector<int>& initial,
                                   const std::vector<unsigned short>& titles) {
  m_lists.clear();
  m_lists.reserve(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    // Each list is allocated on its own because its taps keep its address, which must not change
    // when the vector takes it over.
    auto list = std::make_unique<CustomButtonList>();
    // Set before the first select below, so that the starting choice reaches nowCursor as well.
    list->setSelectCallback(callbacks.at(r));
    tovix2d::Node* rowNode = Tovix2dEx::findChild(nodeTree(), rows[r].listNode);
    if (rowNode != nullptr) {
      for (int b = 1; b <= rows[r].buttonNum; ++b) {
        // Node names count from 1 and choices from 0: b = 2 looks up "node_btn02" and asks
        // isEnableButton(1).
        tovix2d::Node* button = Tovix2dEx::findChild(*rowNode, "node_btn0" + std::to_string(b));
        if (button == nullptr) continue;
        const bool available = !rows[r].isEnableButton || rows[r].isEnableButton(b - 1);
        list->add(button, available);
      }
      if (auto* title = Tovix2dEx::findChild<tovix2d::Label>(*rowNode, rows[r].titleLabel)) {
        title->setString(Corvane::Ui::Utils::message(4, 25, titles.at(r)));
      }
    }
    // A saved choice from another player's table may lie outside the row.
    const int first = initial.at(r);
    // select raises on an index outside the list, so the range is checked here. A saved 5 in a row
    // of three selects nothing and leaves that nowCursor choice as it was.
    if (first >= 0 && static_cast<size_t>(first) < list->size()) list->select(first, true);
    // A row whose node is absent still adds its empty list, which keeps buttonList(row) in step
    // with the row numbers.
    m_lists.push_back(std::move(list));
  }
}

void CustomWindow::setupTheSaveChangesButton() {
  tovix2d::Node* node = Tovix2dEx::findChild(nodeTree(), "node_btn_decision");
  if (node == nullptr) return;
  m_save = Corvane::Menu::Button::Basic::create();
  m_save->setup(node, 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
    if (::SoundPlayer* player = ::Main::SoundPlayer()) player->sePlay(kDecideSe);
    Delivery& d = delivery();
    // With copy false the table is built from the edits in nowCursor; true would first overwrite
    // them with the old saved choices, which are replaced only on the next line.
    setCustomRuleTable(d.nowRuleTable.data(), d.nowCursor, d.customCursor, false);
    d.customCursor = d.nowCursor;
    setBackProc();
  });
}

tovix2d::RefPtr<CustomWindow> CustomWindow::create(Delivery& delivery) {
  return Tovix2dEx::createNode<CustomWindowImpl, CustomWindow>(delivery);
}

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
