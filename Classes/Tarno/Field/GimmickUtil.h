#pragma once

class FieldGimmick;

// Free helpers of the gimmicks: script ids, angle differences and navigation-map icons.
class GimmickUtil {
public:
  static constexpr int kScriptIdNum = 219;
  // The definition of a script gimmick id; -1 outside 0-218.
  static int GimmickIDToDef(int id);
  static float GetAngleSub(float a, float b);
  static bool IsGimIcon(const FieldGimmick* gimmick);
  static bool IsVisibleGimIcon(const FieldGimmick* gimmick);
};
