#pragma once

#include <cstddef>
#include <vector>

#include "Mobile/MathType.h"

class FieldParam;

// The offset of every monster kind's first hit sphere: a copy of "MonsterHit.bin", 2048
// entries of three little-endian floats, kept from the stage build to the stage exit.
class FieldMonsterHitParam {
public:
  static constexpr int kMonsterKinds = 2048;
  static constexpr std::size_t kBlockBytes = kMonsterKinds * 12;

  FieldMonsterHitParam() = default;
  virtual ~FieldMonsterHitParam() = default;
  FieldMonsterHitParam(const FieldMonsterHitParam&) = delete;
  FieldMonsterHitParam& operator=(const FieldMonsterHitParam&) = delete;

  // Replaces the block; a shorter member fills only what it holds, the rest stays zero.
  void Init(const FieldParam* param);
  void Exit();
  bool IsInit() const { return !m_block.empty(); }
  // Zero outside the kinds and before Init.
  Vop::Mobile::Vector3 GetMonsterHitOfs(int kind) const;

private:
  std::vector<unsigned char> m_block;
};
