#pragma once

#include <vector>

namespace Vop {
namespace Mobile {
class ModelBasic;
class ResGraphicsFile;
}  // namespace Mobile
}  // namespace Vop

class GfxModel;

// Small helpers on a model: play speed and looping of all three animation kinds, and a render
// priority switched between a default and an offset within limits.
class ModelUtil {
public:
  struct Motion;

  // Every kind at `step`; a speed with a fraction plays the skeleton interpolated.
  static void SetAnimStepFrame(Vop::Mobile::ModelBasic* m, float step);
  static void SetLoop(Vop::Mobile::ModelBasic* m, bool loop);

  // Left from the older graphics files: they do nothing.
  static void* CreateResGraphicsFile(GfxModel*, const Vop::Mobile::ResGraphicsFile*, int, unsigned) { return nullptr; }
  static void* CreateResGraphicsFile(GfxModel*, const Vop::Mobile::ResGraphicsFile*, const Vop::Mobile::ResGraphicsFile*,
                                     const Vop::Mobile::ResGraphicsFile*, const Vop::Mobile::ResGraphicsFile*, int,
                                     unsigned) {
    return nullptr;
  }
  static bool AddMotion(GfxModel*, const Vop::Mobile::ResGraphicsFile*, std::vector<Motion*>) { return true; }
  static int AddMotion(GfxModel*, const Vop::Mobile::ResGraphicsFile*, int) { return -1; }

  // The render priority of a model's own 3D sprite: the default, or the default plus an
  // offset kept within [lower, upper]. A default outside the limits is never touched.
  class PriorityOffset {
  public:
    bool Setup(Vop::Mobile::ModelBasic* m, int offset, int lower, int upper);
    void Cleanup();
    void PriorityDef();
    void PriorityOfs();
    void PriorityOfs(int o);
    void ChangeToDef();
    void ChangeToOfs();
    void ChangeToOfs(int o);

    bool IsDefault() const { return m_atDefault; }

  private:
    void applyDefault();
    void applyOffset(int o);

    int m_offset = 0;
    int m_lower = 0;
    int m_upper = 0;
    bool m_atDefault = true;
    int m_default = -1;
    Vop::Mobile::ModelBasic* m_model = nullptr;  // not owned
  };
};
