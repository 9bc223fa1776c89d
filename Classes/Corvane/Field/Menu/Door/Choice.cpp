/*
 * Lets the player pick one of two ways to play the key named by m_uid. setup() fills the key's
 * name, level and detail pages from its KEY_INFO and then builds a two-row list. Selecting a row
 * only changes the help text, while deciding one writes the choice to the game data and closes the
 * window.
 */
#include "Corvane/Field/Menu/Door/Choice.h"

#include <memory>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Door/KeyName.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

namespace {

using Corvane::Menu::Choice::Item::TwoTap;

constexpr float kDetailHeight = 450.0f;
constexpr uint32_t kOptionNum = 2;
constexpr int kFreeModeRow = 1;

class ChoiceImpl final : public Choice {
public:
  explicit ChoiceImpl(unsigned uid) : m_uid(uid) {}
  ~ChoiceImpl() override {
    // The parent node holds its own reference to the pages, so dropping m_pages alone would leave
    // them in the tree.
    if (m_pages) m_pages->removeFromParent();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/door/kz_menu_select_play.ccreator"; }

  void setup() override {
    tovix2d::Node& tree = nodeTree();
    const KEY_INFO* key = SynGame_GetKeyInfo(m_uid);
    Tovix2dEx::child(tree, "lab_index02").setVisible(false);
    Tovix2dEx::child(tree, "spr_icon_tribe").setVisible(false);
    Tovix2dEx::child<tovix2d::Label>(tree, "lab_index01").setString(Ui::Utils::message(21, 20, 3));

    tovix2d::Node& root = VOP_REF_OF_THROW(getRoot());
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(root, "spr_icon_key"), getKeyIconPath(key));
    Tovix2dEx::child<tovix2d::Label>(root, "lab_index").setString(makeKeyName(key));
    Tovix2dEx::child<tovix2d::Label>(root, "lab_value").setString(makeKeyLevelValue(key));
    // The lookup can give null, so the key is checked before clear is read.
    Tovix2dEx::child(root, "spr_icon_star").setVisible(key != nullptr && key->clear != 0);

    tovix2d::Node& frame = Tovix2dEx::child(tree, "node_win_detail");
    // The height is fixed before the frame is handed to PageControl::create; the width stays as
    // the layout has it.
    frame.setContentSize(tovix2d::Size(frame.getContentSize().width, kDetailHeight));
    m_pages = Detail::PageControl::create(frame, Detail::PageControl::Paged, false, false, false);
    m_pages->setupKeyInfo(key, false);
    m_pages->setVisible(true);
    frame.addChild(m_pages.get());
    if (dynamic_cast<tovix2d::Scene*>(&frame) == nullptr) Tovix2dEx::adjustPosition(*m_pages);

    // The help stays hidden until a row is selected, as there is no text for it before that.
    Tovix2dEx::child(tree, "node_modal_help").setVisible(false);
    setupOptions(Tovix2dEx::child(tree, "node_list_view"));
    setupCloseButton(true, true);
  }

  void returnSetup() override { enable(true); }

  unsigned getUid() const override { return m_uid; }
  Corvane::Menu::List::RadioButton* getOptionList() const override { return m_list.get(); }
  Detail::PageControl* getPageControl() const override { return m_pages.get(); }

private:
  // Builds the fixed list, with as many rows as options and no scrolling. The texts are found by
  // adding the row number to a base, so another option would need the next message numbers to
  // exist.
  void setupOptions(tovix2d::Node& view) {
    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &view;
    config.itemNum = kOptionNum;
    config.rowNum = kOptionNum;
    config.columnNum = 1;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(TwoTap::create()); };
    config.isScroll = false;
    m_list = Corvane::Menu::List::RadioButton::create(config);
    // The list is used on the next line, so a failed creation stops here.
    VOP_THROW_IF(!m_list, "the play choice list");
    m_list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<TwoTap*>(info.item.get());
          if (row == nullptr) return;
          // Row 0 takes message 17 and row 1 message 18; the help text below uses 21 and 22 in the
          // same way.
          row->setTitleLeft(Ui::Utils::message(21, 20, static_cast<unsigned short>(17 + info.index)));
          row->setBtn(TwoTap::Decision, true);
        },
        [](const Corvane::Menu::List::ItemCallbackInfo&) {});
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      // The row being left also reports here and must not overwrite the help of the new one.
      if (!info.isSelect) return;
      tovix2d::Node& tree = nodeTree();
      Tovix2dEx::child(tree, "node_modal_help").setVisible(true);
      Tovix2dEx::child<tovix2d::Label>(tree, "lab_text")
          .setString(Ui::Utils::message(21, 20, static_cast<unsigned short>(21 + info.index)));
    });
    m_list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { decide(info.index); });
  }

  void decide(uint32_t row) {
    Corvane::Menu::Se::playDecide();
    // Row 1 turns free mode on and row 0 turns it off, so a setting left from an earlier key
    // cannot carry over. It is written before the key is put to use.
    SynGame_SetCustomKeyFreeMode(row == kFreeModeRow);
    SynGame_UseCustomKey(m_uid);
    SynGame_SetSelectKey(m_uid);
    for (int flag : {1800, 617, 618, 1283}) SynGame_SetEvtBitFlg(flag, 1);
    setCloseProc();
  }

  unsigned m_uid;
  tovix2d::RefPtr<Detail::PageControl> m_pages;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
};

}  // namespace

tovix2d::RefPtr<Choice> Choice::create(unsigned uid) { return Tovix2dEx::createNode<ChoiceImpl, Choice>(uid); }

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
