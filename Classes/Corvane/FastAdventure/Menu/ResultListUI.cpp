/*
 * Fills and switches the two areas of the result window, items first and then experience and gold.
 * initializeCallback() looks up both area nodes and keeps plain pointers to them, and the other
 * methods reach their labels by name below those nodes. It must therefore have run before any
 * setter; ResultList starts filling rows right after create(). Setting a text does not make its
 * area visible.
 */
#include "Corvane/FastAdventure/Menu/ResultListUI.h"

#include <cstdio>

#include "Corvane/Menu/Header.h"
#include "Corvane/Ui/Utils.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {
namespace {

// Turns a zero-based row into the scene's one-based, two-digit node name: row 0 gives
// prefab_list_get_item_01 and row 7 gives prefab_list_get_item_08.
std::string rowName(int row) {
  char name[32];
  std::snprintf(name, sizeof(name), "prefab_list_get_item_%.2d", row + 1);
  return name;
}

class ResultListUIImpl final : public ResultListUI {
public:
  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_header->setTitleName(Ui::Utils::message(4, 88, 7));
    m_items = &Tovix2dEx::child(*this, "node_item_result");
    m_expGold = &Tovix2dEx::child(*this, "node_exp_result");
    // The tap prompt runs for as long as the window is up.
    if (creator::AnimationManager* anim = animationManager()) {
      // Without an animation manager the prompt is simply not animated.
      m_nextTap = anim->playAnimationClip(&Tovix2dEx::child(*this, "node_next_tap"), "w_next_tap");
    }
  }

  void showItemArea(bool on) override { m_items->setVisible(on); }
  // The areas appear and go at once: the engine layer has no fade action yet.
  void fadeItemArea(bool in) override { m_items->setVisible(in); }
  void setItemName(int row, const std::string& name) override {
    if (row < 0 || row >= kItemRows) return;
    itemLabel(row, "lab_category_01").setString(name);
  }
  void setItemCount(int row, int count) override {
    if (row < 0 || row >= kItemRows) return;
    // The count reaches the text only through message buffer slot 0, so it has to be stored before
    // the message is fetched, and again for each row.
    SetMcrMesBuf_Num(count, 0);
    itemLabel(row, "lab_value_01").setString(Ui::Utils::message(4, 88, 6));
  }
  void clearItems() override {
    for (int row = 0; row < kItemRows; ++row) {
      itemLabel(row, "lab_category_01").setString("");
      itemLabel(row, "lab_value_01").setString("");
    }
  }
  void showExpGoldArea(bool on) override { m_expGold->setVisible(on); }
  void fadeExpGoldArea(bool in) override { m_expGold->setVisible(in); }
  void setExp(int exp) override { expGoldLabel(0).setString(std::to_string(exp)); }
  void setGold(int gold) override { expGoldLabel(1).setString(std::to_string(gold)); }

private:
  tovix2d::Label& itemLabel(int row, const char* label) {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*m_items, rowName(row)), label);
  }
  // The experience and gold rows use the same node names as the item rows, so the search must
  // start below node_win_exp. Row 0 is the experience, row 1 the gold.
  tovix2d::Label& expGoldLabel(int row) {
    return Tovix2dEx::child<tovix2d::Label>(
        Tovix2dEx::child(Tovix2dEx::child(*m_expGold, "node_win_exp"), rowName(row)), "lab_value_01");
  }

  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::RefPtr<creator::AnimateClip> m_nextTap;
  // Not owned: both nodes belong to this window's own tree.
  tovix2d::Node* m_items = nullptr;
  tovix2d::Node* m_expGold = nullptr;
};

}  // namespace

tovix2d::RefPtr<ResultListUI> ResultListUI::create() { return Tovix2dEx::createNode<ResultListUIImpl, ResultListUI>(); }

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
