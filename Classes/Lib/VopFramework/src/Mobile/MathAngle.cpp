/*
 * Brings each forward angle to radians over one fixed path of float and double steps before
 * calling the C library, so the order of those steps decides the last bits of the result. Rad and
 * Deg inputs are scaled to FIdx first, while Idx inputs have a path of their own. The inverse
 * functions call the library first and convert afterwards; AsinIdx and AcosIdx end in the
 * saturating cast, AtanIdx and Atan2Idx in a nudged double one. No function keeps state between
 * calls.
 */
#include "Mobile/MathAngle.h"

#include <cmath>
#include <limits>

namespace Vop {
namespace Mobile {
namespace Math {

namespace {

constexpr double kPi = 3.141592653589793;

// The fixed path from FIdx to radians: a quarter of a turn in halves, then times pi in double.
inline float fidxToRadians(float f) {
  // With 256 units to a turn, 64 becomes 0.25, doubles to 0.5 and gives 1.5708 once multiplied by
  // pi. The float steps only scale by powers of two, so rounding comes from the last line.
  float s = f * 0.00390625f;
  s = s + s;
  return static_cast<float>(static_cast<double>(s) * kPi);
}

// Index 16384 is a quarter turn: 0.25, then 0.5, then 1.5708. A float holds every 16-bit value
// exactly.
inline float idxToRadians(std::uint16_t i) {
  float s = static_cast<float>(i) * 0x1p-16f;
  s = s + s;
  return static_cast<float>(static_cast<double>(s) * kPi);
}

inline void sinCos(float* outSin, float* outCos, float radians) { ::sincosf(radians, outSin, outCos); }

// Casting NaN or an out-of-range float to an integer is undefined in C++, so those cases leave
// first. The upper test includes equality because 2^31 does not fit, while -2^31 does and reaches
// the cast.
inline std::int32_t truncSaturate(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (f < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(f);
}

// Radians to 65536 units a turn in double, nudged so exact multiples do not truncate down.
inline std::uint16_t radiansToIdx(float radians) {
  // pi/4 gives 8192; -pi/4 gives -8192, whose low 16 bits are 57344. The signed cast must come
  // first, since casting a negative double straight to an unsigned type is undefined.
  const double units = static_cast<double>(radians) * (65536.0 / (2.0 * kPi)) + 0.0001;
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(units)));
}

}  // namespace

float SinFIdx(float f) { return std::sin(fidxToRadians(f)); }
float CosFIdx(float f) { return std::cos(fidxToRadians(f)); }
void SinCosFIdx(float* outSin, float* outCos, float f) { sinCos(outSin, outCos, fidxToRadians(f)); }
float TanFIdx(float f) {
  float s, c;
  sinCos(&s, &c, fidxToRadians(f));
  return s / c;
}

float SinRad(float f) { return SinFIdx(f * kRad2FIdx); }
float CosRad(float f) { return CosFIdx(f * kRad2FIdx); }
void SinCosRad(float* outSin, float* outCos, float f) { SinCosFIdx(outSin, outCos, f * kRad2FIdx); }
float TanRad(float f) { return TanFIdx(f * kRad2FIdx); }

float SinDeg(float f) { return SinFIdx(f * kDeg2FIdx); }
float CosDeg(float f) { return CosFIdx(f * kDeg2FIdx); }
void SinCosDeg(float* outSin, float* outCos, float f) { SinCosFIdx(outSin, outCos, f * kDeg2FIdx); }
float TanDeg(float f) { return TanFIdx(f * kDeg2FIdx); }

float SinIdx(std::uint16_t i) { return std::sin(idxToRadians(i)); }
float CosIdx(std::uint16_t i) { return std::cos(idxToRadians(i)); }
void SinCosIdx(float* outSin, float* outCos, std::uint16_t i) { sinCos(outSin, outCos, idxToRadians(i)); }
float TanIdx(std::uint16_t i) {
  float s, c;
  sinCos(&s, &c, idxToRadians(i));
  return s / c;
}

float NN_fAsin(float x) { return std::asin(x); }
float NN_fAcos(float x) { return std::acos(x); }
float NN_fAtan(float x) { return std::atan(x); }
float NN_fAtan2(float y, float x) { return std::atan2(y, x); }

float AsinRad(float x) { return NN_fAsin(x); }
float AcosRad(float x) { return NN_fAcos(x); }
// The trip through FIdx and back can change the last bits, whereas AsinRad and AcosRad return the
// library value as it is.
float AtanRad(float x) { return AtanFIdx(x) * kFIdx2Rad; }
float Atan2Rad(float y, float x) { return NN_fAtan2(y, x) * kRad2FIdx * kFIdx2Rad; }

float AsinFIdx(float x) { return NN_fAsin(x) * kRad2FIdx; }
float AcosFIdx(float x) { return NN_fAcos(x) * kRad2FIdx; }
float AtanFIdx(float x) { return NN_fAtan(x) * kRad2FIdx; }
float Atan2FIdx(float y, float x) { return NN_fAtan2(y, x) * kRad2FIdx; }

float AsinDeg(float x) { return NN_fAsin(x) * kRad2Deg; }
float AcosDeg(float x) { return NN_fAcos(x) * kRad2Deg; }
float AtanDeg(float x) { return AtanFIdx(x) * kFIdx2Deg; }
float Atan2Deg(float y, float x) { return NN_fAtan2(y, x) * kRad2FIdx * kFIdx2Deg; }

// asin(-1) is -64 in FIdx, wraps to 192 and scales to 49152. For x outside -1 to 1 asin is NaN,
// which ends as index 0.
std::uint16_t AsinIdx(float x) {
  float a = NN_fAsin(x) * kRad2FIdx;
  if (a < 0.0f) a += 256.0f;
  return F32ToU16(a * 256.0f);
}
// Runs from 0 at x = 1 to 32768 at x = -1, so it needs no wrap.
std::uint16_t AcosIdx(float x) { return F32ToU16(NN_fAcos(x) * kRad2FIdx * 256.0f); }
std::uint16_t AtanIdx(float x) { return radiansToIdx(NN_fAtan(x)); }
std::uint16_t Atan2Idx(float y, float x) { return radiansToIdx(NN_fAtan2(y, x)); }

// 40000 comes out as -25536, and 3e9 saturates to 0x7FFFFFFF first, so it gives -1.
std::int16_t F32ToS16(float f) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(truncSaturate(f))));
}
// -1 gives 65535 and 65536 gives 0, which is how a full turn falls back to index 0.
std::uint16_t F32ToU16(float f) {
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(truncSaturate(f)));
}
float FCeil(float f) { return std::ceil(f); }
float FSqrt(float f) { return std::sqrt(f); }
float FExp(float f) { return std::exp(f); }

float Hermite(float p0, float t0, float p1, float t1, float s, float d) { return HermiteC(p0, t0, p1, t1, s, d); }

// With p0 = 0, p1 = 10, flat slopes, s = 1 and d = 2, u is 0.5 and the result 0.25 * -2 * -10 = 5.
// d must not be zero, and s outside 0 to d extrapolates.
float HermiteC(float p0, float t0, float p1, float t1, float s, float d) {
  const float u = (1.0f / d) * s;
  const float um1 = u - 1.0f;
  return p0 + u * u * (2.0f * u - 3.0f) * (p0 - p1) + um1 * s * (um1 * t0 + u * t1);
}

float HermiteC_FAST(float p0, float t0, float p1, float t1, float s, float d) {
  const float u = s / d;
  const float um1 = u - 1.0f;
  return p0 + u * u * (2.0f * u - 3.0f) * (p0 - p1) + um1 * s * (um1 * t0 + u * t1);
}

// g is the blend weight 3u^2 - 2u^3. At u = 0 both g and h are 0, leaving p0; at u = 1 h is 0 and
// g is 1, leaving p1.
float HermiteC(float p0, float t0, float p1, float t1, float u) {
  const float h = u * u - u;
  const float g = std::fma(-2.0f * h, u, u * u);
  float r = std::fma(-g, p0, p0);
  r = std::fma(g, p1, r);
  r = std::fma(std::fma(h, u, -h), t0, r);
  return std::fma(h * u, t1, r);
}

float HermiteC_FAST(float p0, float t0, float p1, float t1, float u) { return HermiteC(p0, t0, p1, t1, u); }

}  // namespace Math
}  // namespace Mobile
}  // namespace Vop
