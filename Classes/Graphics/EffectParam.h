#pragma once

#include <cstddef>

// The effect parameter archive "rom:/data/Param/EffectParam.xbb.gz_kiv", read once at start-up
// and kept until shutdown. Its records are not looked up yet: the archive is only held.
class EffectParam {
public:
  // True when the archive is in memory afterwards.
  static bool Read();
  static void Release();
  static bool IsRead();
  static std::size_t Size();
};
