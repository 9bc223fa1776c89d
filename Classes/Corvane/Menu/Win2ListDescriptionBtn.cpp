/*
 * Builds the radio-button list and the description panel and wires both to the subclass hooks.
 * initializeCallback takes the list's shape from makeConfig, so listNum and isListScroll must
 * already give their final answers when it runs. The panel's button does not decide by itself: it
 * calls the list's decide, so its presses end in the same callback as the list's own decisions,
 * where m_decideAllowed is tested.
 */
#include "Corvane/Menu/Win2ListDescriptionBtn.h"

#include "App/MainSlots.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {

Win2ListDescriptionBtn::~Win2ListDescriptionBtn() = default;

void Win2ListDescriptionBtn::makeConfig(List::Basic::Config& config) {
  const unsigned int n = listNum();
  tovix2d::Node& frame = Tovix2dEx::child(*this, "prefab_win_2list");
  // A scrolling list uses the node directly under the frame; a fixed one uses the node inside
  // node_win, which hideNodeWin leaves visible in that case.
  config.listViewNode = isListScroll() ? frame.getChildByName("node_list_view")
                                       : &Tovix2dEx::child(frame, "node_win", "node_list_view");
  config.itemNum = n;
  config.columnNum = 2;
  // Rounds up, so an odd last entry gets its own row: 7 entries give 3 + 1 = 4 rows, 8 give 4 + 0
  // = 4.
  config.rowNum = n / 2 + n % 2;
  config.createItem = [] { return std::shared_ptr<List::Item::Basic>(TwoColumnList::Item::Basic::create()); };
  config.isScroll = isListScroll();
}

void Win2ListDescriptionBtn::initializeCallback() {
  List::Basic::Config config;
  makeConfig(config);
  m_list = List::RadioButton::create(config);
  m_list->setup(
      [this](const List::ItemCallbackInfo& info) {
        // The row's sound is set before callbackListSetUp, so a subclass that changes it there has
        // the last word.
        if (const std::optional<Se::eID> se = decideSeId()) {
          if (auto* row = dynamic_cast<TwoColumnList::Item::Basic*>(info.item.get())) row->m_decideSeId = *se;
        }
        callbackListSetUp(info);
      },
      [](const List::ItemCallbackInfo& info) {
        if (auto* row = dynamic_cast<TwoColumnList::Item::Basic*>(info.item.get())) {
          row->setDecideMode(List::Item::Panel::SecondTapDecides);
        }
      });
  m_list->setCallbackOnSelect([this](const List::SelectCallbackInfo& info) {
    if (info.isSelect) {
      callbackOnSelect(info.index);
    } else if (m_description) {
      // The panel is created further down, after the list, so a deselection arriving before that
      // finds it null.
      m_description->setVisible(false);
    }
  });
  m_list->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) {
    if (m_decideAllowed) {
      callbackOnDecide(info.index);
      // Cleared after the hook: one setButtonActive permits one decision, and a permission given
      // inside callbackOnDecide does not outlast it.
      m_decideAllowed = false;
      return;
    }
    // The row or the button already played the decide sound: take it back.
    if (::SoundPlayer* player = Main::SoundPlayer()) {
      const unsigned int id = Se::getSeId(Se::Decide);
      // Bounded by the player's handles, should a stop not take effect at once.
      for (int i = 0; i < ::SoundPlayer::kNoHandle && player->checkPlaySame(id); ++i) {
        player->seStopHandle(player->getPlaySameHandle(id), 0);
      }
    }
    Se::playNG();
  });

  tovix2d::Node& place = Tovix2dEx::child(*this, "prefab_win_description_btn");
  m_description = DescriptAndButton::create(
      InitializationParameter(place, VOP_REF_OF_THROW(animationManager())), DescriptAndButton::Use);
  m_description->setCallback([this] { m_list->decide(); });
  m_description->setVisible(false);
  if (const std::optional<Se::eID> se = decideSeId()) m_description->setDecideSe(*se);
  hideNodeWin();
  m_description->setEnable(false);
  m_decideAllowed = false;
  m_description->setTouchDisabled(false);
  m_list->setPause(false);
  m_list->setPauseFlag(false);
  setMiniPlateSprite(miniPlateList());
}

void Win2ListDescriptionBtn::setDescription(const std::string& text) {
  m_description->setVisible(true);
  m_description->setDescription(text);
}

void Win2ListDescriptionBtn::setDescriptionButtonName(DescriptAndButton::eButton button) {
  m_description->setButtonType(button);
}

// The button's look and the permission are separate: with look true and allow false, a decision is
// answered by playNG instead of callbackOnDecide.
void Win2ListDescriptionBtn::setButtonActive(bool look, bool allow) {
  m_description->setEnable(look);
  m_decideAllowed = allow;
}

void Win2ListDescriptionBtn::setEnable(bool on) {
  m_list->setEnableItemAll(on, true);
  m_enable = on;
}

void Win2ListDescriptionBtn::setPause(bool on) {
  m_description->setTouchDisabled(on);
  m_list->setPause(on);
  m_list->setPauseFlag(on);
}

void Win2ListDescriptionBtn::setMiniPlateSprite(int miniPlate) {
  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_text"), MiniPlate::getIconPath(miniPlate));
}

void Win2ListDescriptionBtn::listUpdate() {
  // The count is asked again here, so a subclass updates its data before calling.
  if (m_list) m_list->filtering(listNum());
  m_description->setEnable(false);
  m_description->setVisible(false);
}

void Win2ListDescriptionBtn::hideNodeWin() {
  tovix2d::Node* frame = findChild("prefab_win_2list");
  if (frame == nullptr) return;
  // The frame holds both variants; the one this list does not use is hidden.
  if (tovix2d::Node* n = Tovix2dEx::findChild(*frame, isListScroll() ? "node_win" : "node_win_scrollbar")) {
    n->setVisible(false);
  }
}

}  // namespace Menu
}  // namespace Corvane
