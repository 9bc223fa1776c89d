#pragma once

#include <cstdint>
#include <string>

#include "Tovix2dEx/CreatorHelper.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {

// A row of a holder sub-window, counted from 0.
using eNode = uint8_t;

// The sub-window of a detail page with two monster rows ("node_monster01", "node_monster02") and
// the mark "lab_etc" that there are more holders. The derived window brings the scene and decides
// what to show.
class WinMonsterSkillBase : public Tovix2dEx::CreatorHelper {
public:
  // Kind 0 hides the row and leaves its texts; the name shows only once the kind was met, the
  // family icon always. The back plate is left as it is.
  void setDataMonsterNode(eNode row, uint32_t kind);
  // A free text in place of the name; icon and plate hide, the row keeps its visibility.
  void setDataMonsterNodeText(eNode row, const std::string& text);
  void setDataUnknown();
  void setDataNone();
  void setDataWild();
  void setDataEtc(bool show);

  static std::string getTextHatena8();
  static std::string getTextUnknown();
  static std::string getTextNoMonsterHave();
  static std::string getTextWildMonsterHave();
  static std::string getTextMonsterName(int16_t kind);

protected:
  WinMonsterSkillBase() = default;

private:
  tovix2d::Node* row(eNode index);
  void setFixedState(const std::string& text);
};

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
