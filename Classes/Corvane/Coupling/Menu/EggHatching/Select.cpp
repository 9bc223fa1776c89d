/*
 * Lists the five egg items with the number held and, after a confirmation, starts incubation in
 * the place chosen earlier. The list callback passes the row to decide, which refuses rows without
 * stock and otherwise opens a Yes/No box. Yes fills the place, removes one item, sets the event
 * flag, saves and closes; another answer just makes the list usable again. The place itself comes
 * from the hatched menu index, so that must be set before this window is used.
 */
#include "Corvane/Coupling/Menu/EggHatching/Select.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EggHatchingUtil.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Script/ScriptCommands.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace EggHatching {

namespace {

using Corvane::Menu::Choice::Item::TwoTap;
using Corvane::Menu::Window::NoticeWindow;

// Choice reported until an egg is confirmed; it lies outside the kinds 0 to 4, so it cannot be
// taken for one.
constexpr unsigned kSelectChoice = 254;
constexpr int kHatchFlag = 2042;

// Ties a list row to the egg kind to incubate, the message with its name, and the item that is
// counted and used up.
struct Row {
  int kind;
  unsigned short nameMessage;
  int itemId;
};
constexpr std::array<Row, Select::kRowNum> kRows = {
    {{0, 264, 264}, {1, 265, 265}, {2, 266, 266}, {3, 267, 267}, {4, 600, 600}}};

// Handed to the items by pointer, hence kept at file scope rather than in the callback.
const std::vector<std::string> kGrayOutExempt = {"spr_list_03", "spr_list_select_03"};

std::string itemName(const Row& row) { return Ui::Utils::message(3, 0, row.nameMessage); }

class SelectImpl final : public Select {
public:
  std::string titleName() const override { return Ui::Utils::message(4, 16, 2); }
  unsigned int itemNum() const override { return kRowNum; }

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = kRowNum;
    config.columnNum = 1;
    config.rowNum = kRowNum;
    config.isScroll = false;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(TwoTap::create()); };
  }

  void setupCallback() override {
    // Set on opening, so leaving without a confirmed egg does not keep a choice from an earlier
    // visit.
    EggHatchingUtil::SetHatchedMenuChoice(kSelectChoice);
    Corvane::Menu::List::RadioButton* list = getChoice();
    if (list == nullptr) list = getRefChoice();
    if (list == nullptr) return;
    list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* item = dynamic_cast<TwoTap*>(info.item.get());
          if (item == nullptr) return;
          const Row& row = kRows.at(info.index);
          item->setSelectableGrayOutIgnoreNames(&kGrayOutExempt);
          item->setTitleLeft(itemName(row));
          char count[16];
          std::snprintf(count, sizeof(count), "%2d", SynGame_GetItemNum(row.itemId));
          item->setTitleLeftOfBtn(count);
          // The gray look alone is not the guard; decide checks the stock again.
          if (SynGame_GetItemNum(row.itemId) < 1) {
            item->setSelectableGrayOut(true);
          } else {
            item->setBtn(TwoTap::Decision, true);
            item->setBtnVisible(TwoTap::Decision, true);
          }
          // The item itself stays silent because decide plays either the refusal or the decision
          // sound.
          item->m_decideSeId = Corvane::Menu::Se::None;
        },
        nullptr);
    list->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
    list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      if (isEnable()) decide(info.index);
    });
  }

  void decide(unsigned index) override {
    const Row& row = kRows.at(index);
    if (static_cast<int16_t>(SynGame_GetItemNum(row.itemId)) <= 0 || row.kind < 0) {
      Corvane::Menu::Se::playNG();
      return;
    }
    // Locks the list while the box is open; the decide callback tests isEnable, so a second
    // decision cannot open another box.
    enable(false);
    Corvane::Menu::Se::playDecide();
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Yes, NoticeWindow::No},
                                                     true, true);
    const unsigned char* name = GetMessageStartPoint(3, 0, row.nameMessage);
    // The name goes into macro slot 0 before the question is set. If the lookup gives null, the
    // slot keeps its former content.
    if (name != nullptr) SetMcrMesBuf(name, static_cast<int>(MsgLen(name)), 0);
    m_box->setMessage(4, 16, 5);
    m_box->setIndexText(Ui::Utils::message(4, 16, 2));
    // The row is captured by value, so the answer uses the row picked when the box opened.
    m_box->setCallback([this, row](NoticeWindow&, NoticeWindow::eButton button) {
      if (button != NoticeWindow::Yes) {
        enable(true);
        return;
      }
      EggHatchingUtil::SetHatchedMenuChoice(static_cast<unsigned>(row.kind));
      // Order matters: the egg is placed and the item removed before the auto-save runs, so the
      // save holds both changes. Saving between them could keep the egg and the item.
      EggHatchingUtil::SetupEggHatchingFromKind(EggHatchingUtil::GetHatchedMenuIndex(), row.kind);
      SynGame_AddItem(row.itemId, -1);
      SynGame_SetEvtBitFlg(kHatchFlag, 1);
      ExtendScriptCommands::SetCloseMenu(false);
      if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->run(0.0f, true);
      setCloseProc();
    });
  }

private:
  tovix2d::RefPtr<NoticeWindow> m_box;
};

}  // namespace

tovix2d::RefPtr<Select> Select::create() { return Tovix2dEx::createNode<SelectImpl, Select>(); }

}  // namespace EggHatching
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
