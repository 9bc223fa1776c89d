#pragma once

#include "tovix2d/base/Color.h"

struct CUSTOMMONSTER_PARAM;

// What the 3D side needs of a custom monster: the colour of each part from the colour table
// "rom:/data/Param/CustomColor.bin", the model names and folders of its parts, and its effect
// and motion names. Names and paths are formatted into two buffers of 64 characters (one for
// names, one for paths); each call overwrites the previous result of its buffer.
class CustomMonsterData {
 public:
  static constexpr int kBodyNum = 6;
  static constexpr int kShapeNum = 7;
  static constexpr int kColorNum = 12;
  static constexpr unsigned kTableSize = kBodyNum * kShapeNum * kColorNum * 4 * 2;

  // False for a missing file or one shorter than the table; the table then stays as it was.
  static bool LoadColorData();
  // Parts outside 0-3 count as part 0; a body type above 5, a shape above 6 and a colour
  // above 11 count as 0.
  static tovix2d::Color4F GetColor(const CUSTOMMONSTER_PARAM* param, int part);
  static tovix2d::Color4F getColorWithColorPatternId(const CUSTOMMONSTER_PARAM* param, int part, int colour);
  // Empty for a part outside 0-3.
  static const char* GetPartsName(const CUSTOMMONSTER_PARAM* param, int part);
  static const char* GetPartsPath(const CUSTOMMONSTER_PARAM* param, int part);
  static const char* GetEffectName(const CUSTOMMONSTER_PARAM* param);
  static const char* GetEffectPath(const CUSTOMMONSTER_PARAM* param);
  static const char* GetMotionName(const CUSTOMMONSTER_PARAM* param);
  static int GetMonsterKind(const CUSTOMMONSTER_PARAM* param);
};
