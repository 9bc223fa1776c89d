/*
 * Fills the detail page that tells a custom key's origin or how long a post-game key is valid. The
 * scene has three rows, and setupInfo picks by key type which of them to fill and which to hide.
 * Key data comes from the page control at each setup, so the control must hold its key before the
 * page is set up. A null key or another type leaves the scene as loaded.
 */
#include <cstdio>
#include <string>

#include "Corvane/Field/Menu/Door/Detail/PageBase.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "GameData/KeyRule.h"
#include "Text/Utf16String.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
namespace Detail {

namespace {

// Stops at the first zero unit or after max units, so a name that fills its whole field needs no
// terminator.
std::string utf8(const uint16_t* units, std::size_t max) {
  std::u16string text;
  for (std::size_t i = 0; i < max && units[i] != 0; ++i) text.push_back(static_cast<char16_t>(units[i]));
  return Corvane::Utility::String::toUtf8(text);
}

class DeliveryImpl final : public Delivery {
public:
  explicit DeliveryImpl(PageControl& control) : Delivery(control) {}

  InitializationParameter initializationParameter() override { return "2D/scene/door/kz_win_details_03.ccreator"; }

  void setupInfo() override {
    const KEY_INFO* info = control().getKeyInfo();
    if (info == nullptr) return;
    tovix2d::Node& first = node("node_list_01");
    tovix2d::Node& second = node("node_list_02");
    tovix2d::Node& third = node("node_list_03");
    char text[64];
    if (info->type == Key::kEndContents) {
      second.setVisible(false);
      third.setVisible(false);
      const END_CONTENTS_KEY_DATA& e = info->endcontents;
      Tovix2dEx::child<tovix2d::Label>(first, "lab_category").setString("現在のカギの有効期間");
      // Date parts are padded to two digits: 2031, 4, 7, 9, 5 gives 2031/04/07 09:05 before the
      // suffix.
      std::snprintf(text, sizeof text, "%4d/%02d/%02d %02d:%02dまで", e.log_date.year, e.log_date.month, e.log_date.day,
                    e.log_time.hour, e.log_time.minute);
      Tovix2dEx::child<tovix2d::Label>(first, "lab_number_01").setString(text);
    } else if (info->type == Key::kCustom) {
      const CUSTOM_KEY_DATA& c = info->custom;
      Tovix2dEx::child<tovix2d::Label>(second, "lab_number_01").setString(std::to_string(c.log_count));
      Tovix2dEx::child<tovix2d::Label>(third, "lab_name").setString(utf8(c.log_name, 12));
      std::snprintf(text, sizeof text, "%04d/%02d/%02d", c.log_date.year, c.log_date.month, c.log_date.day);
      Tovix2dEx::child<tovix2d::Label>(third, "lab_number").setString(text);
      // The origin rows close up over the validity row a custom key has not.
      const float firstY = first.getPositionY();
      // Both heights are read before any row moves. With rows at 300, 200 and 100, the second goes
      // to 300 and the third to 200; read after the move, this would be 300 as well and the two
      // would overlap.
      const float secondY = second.getPositionY();
      first.setVisible(false);
      second.setPositionY(firstY);
      third.setPositionY(secondY);
    }
  }

private:
  tovix2d::Node& node(const char* name) { return Tovix2dEx::child(nodeTree(), name); }
};

}  // namespace

tovix2d::RefPtr<Delivery> Delivery::create(PageControl& control) {
  return Tovix2dEx::createNode<DeliveryImpl, Delivery>(control);
}

}  // namespace Detail
}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
