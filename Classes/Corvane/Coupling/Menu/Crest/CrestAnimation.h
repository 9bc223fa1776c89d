#pragma once
#include <memory>

struct OPTIONAL_FEAT;
struct CUSTOMMONSTER_PARAM;

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

// What the crest use needs of the breeding area's 3D demo: made for a stone kind, given the
// monster, started, updated each frame until its effect ends, then closed frame after frame.
// Kept here until the breeding 3D demo exists; this one shows nothing and only counts frames.
class CrestAnimation {
public:
  static constexpr int kEffectFrames = 60;

  static std::unique_ptr<CrestAnimation> createCrest(int stoneKind);
  virtual ~CrestAnimation() = default;
  CrestAnimation(const CrestAnimation&) = delete;
  CrestAnimation& operator=(const CrestAnimation&) = delete;

  // The custom parameters may be null (not a custom monster).
  virtual void setMonster(int kind, const OPTIONAL_FEAT& feat, const CUSTOMMONSTER_PARAM* custom) = 0;
  virtual void start() = 0;
  virtual void update() = 0;
  virtual bool isEffectEnd() const = 0;
  // True once closed.
  virtual bool close() = 0;
  virtual int getStoneKind() const = 0;

protected:
  CrestAnimation() = default;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
