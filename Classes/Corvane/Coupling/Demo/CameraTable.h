#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "Mobile/MathType.h"

struct OPTIONAL_FEAT;
struct CUSTOMMONSTER_PARAM;

namespace Corvane {
namespace Coupling {
namespace Demo {

// The demo's camera for one monster: the battle camera set of its size and an offset by its
// size class from the constant table "Menu/coupling_camera.nut".
class CameraTable {
public:
  static constexpr int kClassNum = 4;
  static constexpr int kRowSize = 1 + kClassNum * 3;
  using Offsets = std::array<Vop::Mobile::Vector3, kClassNum>;

  static std::unique_ptr<CameraTable> Create(unsigned int kind, const OPTIONAL_FEAT* feat,
                                             const CUSTOMMONSTER_PARAM* custom);
  virtual ~CameraTable() = default;
  CameraTable(const CameraTable&) = delete;
  CameraTable& operator=(const CameraTable&) = delete;

  virtual std::string resourceName() const = 0;
  virtual Vop::Mobile::Vector3 offset() const = 0;

  // The offsets of the kind from the script text: the default row, replaced by the first later
  // row of that kind. All zero for a script that does not compile or has no whole row.
  static Offsets offsetsFromScript(const void* text, std::size_t size, unsigned int kind);

protected:
  CameraTable() = default;
};

}  // namespace Demo
}  // namespace Coupling
}  // namespace Corvane
