#pragma once

#include <cstdint>

#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
class Main;
namespace Create {
namespace Parts {

class Plate;

// The part window of one slot and the colour windows of a slot or of the whole body. Every tap
// goes into the stage's live record at once; a back restores what the window found.
class Customize : public SequenceWindowBase {
public:
  // The window's start process state, kept until it closes or backs out.
  enum eMode : int32_t { eMode_Parts = -296, eMode_PartsColor = -297, eMode_WholeColor = -298 };
  static constexpr int kPartPlateNum = 8;
  static constexpr int kColorPlateNum = 12;
  static constexpr int kWholeBody = 4;
  static const char* const kPlaces[kColorPlateNum];
  // Display slots in use, by body type and part slot.
  static int dispSlotCount(int kind, int slot);

  // slot 0 to 3, or 4 for the whole body.
  static tovix2d::RefPtr<Customize> create(Main* main, int slot, int mode);

  virtual int getSlot() const = 0;
  virtual int getMode() const = 0;
  virtual int getSelectDisp() const = 0;
  virtual int getSelectColor() const = 0;
  virtual Plate* getPartPlate(int i) const = 0;
  virtual Plate* getColorPlate(int i) const = 0;
  virtual void tapPartPlate(int i) = 0;
  virtual void tapColorPlate(int i) = 0;
  virtual void tapDecide() = 0;

protected:
  explicit Customize(Main* main) : SequenceWindowBase(main) {}
};

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
