#include "Corvane/Battle/Menu/Rule/CustomWindow.h"

#include <array>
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
constexpr size_t kRows = 5;

class CustomWindowImpl final : public CustomWindow {
public:
  explicit CustomWindowImpl(Delivery& delivery) : CustomWindow(delivery) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/farm/kz_menu_farm_custom_rule.ccreator";
  }

  void setRuleDisp() override { WindowBase::setRuleDisp(static_cast<eRuleItem>(delivery().ruleItem), delivery().nowCursor); }

  void setupInputList() override {
    const std::array<CustomButtonInfo, kRows> rows = {{
        {"node_list_round", "lab_index01", 3, nullptr},
        {"node_list_strategy", "lab_index02", 2, nullptr},
        {"node_list_swap", "lab_index02", 3, nullptr},
        {"node_list_family", "lab_index02", 3, nullptr},
        {"node_list_time", "lab_index02", 3, nullptr},
    }};
    const std::array<std::function<void(int)>, kRows> callbacks = {
        [this](int i) { changeRound(i); }, [this](int i) { changeTactics(i); },
        [this](int i) { changeExchange(i); }, [this](int i) { changeKind(i); },
        [this](int i) { changeTime(i); }};
    const Cursor& saved = delivery().customCursor;
    const std::array<int, kRows> initial = {saved.round, saved.strategy, saved.swap, saved.family, saved.time};
    setupButtonList(rows, callbacks, initial);
    setupTheSaveChangesButton();
  }

  void changeRound(int index) override { change(&Cursor::round, index); }
  void changeTactics(int index) override { change(&Cursor::strategy, index); }
  void changeExchange(int index) override { change(&Cursor::swap, index); }
  void changeKind(int index) override { change(&Cursor::family, index); }
  void changeTime(int index) override { change(&Cursor::time, index); }
  void updateTheChangedRuleItem() override { setRuleDisp(); }

  CustomButtonList* buttonList(size_t row) override { return row < m_lists.size() ? m_lists[row].get() : nullptr; }

private:
  void change(int32_t Cursor::*choice, int index) {
    delivery().nowCursor.*choice = index;
    setRuleDisp();
  }

  template <size_t N>
  void setupButtonList(const std::array<CustomButtonInfo, N>& rows, const std::array<std::function<void(int)>, N>& callbacks,
                       const std::array<int, N>& initial) {
    m_lists.clear();
    m_lists.reserve(N);
    for (size_t r = 0; r < N; ++r) {
      auto list = std::make_unique<CustomButtonList>();
      list->setSelectCallback(callbacks[r]);
      tovix2d::Node* rowNode = Tovix2dEx::findChild(nodeTree(), rows[r].listNode);
      if (rowNode != nullptr) {
        for (int b = 1; b <= rows[r].buttonNum; ++b) {
          tovix2d::Node* button = Tovix2dEx::findChild(*rowNode, "node_btn0" + std::to_string(b));
          if (button == nullptr) continue;
          const bool available = !rows[r].isEnableButton || rows[r].isEnableButton(b - 1);
          list->add(button, available);
        }
        if (auto* title = Tovix2dEx::findChild<tovix2d::Label>(*rowNode, rows[r].titleLabel)) {
          title->setString(Corvane::Ui::Utils::message(4, 25, static_cast<unsigned short>(3 + r)));
        }
      }
      // A saved choice from another player's table may lie outside the row.
      if (initial[r] >= 0 && static_cast<size_t>(initial[r]) < list->size()) list->select(initial[r], true);
      m_lists.push_back(std::move(list));
    }
  }

  void setupTheSaveChangesButton() {
    tovix2d::Node* node = Tovix2dEx::findChild(nodeTree(), "node_btn_decision");
    if (node == nullptr) return;
    m_save = Corvane::Menu::Button::Basic::create();
    m_save->setup(node, 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
      if (::SoundPlayer* player = ::Main::SoundPlayer()) player->sePlay(kDecideSe);
      Delivery& d = delivery();
      setCustomRuleTable(d.nowRuleTable.data(), d.nowCursor, d.customCursor, false);
      d.customCursor = d.nowCursor;
      setBackProc();
    });
  }

  std::vector<std::unique_ptr<CustomButtonList>> m_lists;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_save;
};

}  // namespace

tovix2d::RefPtr<CustomWindow> CustomWindow::create(Delivery& delivery) {
  return Tovix2dEx::createNode<CustomWindowImpl, CustomWindow>(delivery);
}

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
