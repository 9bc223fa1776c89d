#pragma once

#include <cstdint>
#include <string>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The title bar of a menu: a plain title, or a monster's name with its family icon, on a
// coloured name plate while an online battle connection exists or after the story event.
class Header : public Tovix2dEx::CreatorHelper {
public:
  // 0 none, 1 online battle, 2 after the story event.
  enum ePlate : int32_t { PlateNone = 0, PlateOnline = 1, PlateStory = 2 };

  static tovix2d::RefPtr<Header> create();
  static tovix2d::RefPtr<Header> create(const InitializationParameter& parameter);
  // A header of the common scene put in a screen's holder node, with that title.
  static tovix2d::RefPtr<Header> createInto(tovix2d::Node& holder, const std::string& title);

  virtual void setTitleName(const std::string& text) = 0;
  virtual void setMonsterName(const std::string& name, int kind) = 0;
  // A second icon, of that sprite frame, before the family icon.
  virtual void setMonsterNameWithIcon(const std::string& name, int kind, const std::string& frame) = 0;
  virtual ePlate getPlate() const = 0;

protected:
  Header() = default;
};

}  // namespace Menu
}  // namespace Corvane
