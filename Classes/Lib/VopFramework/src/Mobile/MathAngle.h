#pragma once

#include <cstdint>

namespace Vop {
namespace Mobile {
namespace Math {

// Angle units by suffix: Rad (radians), Deg (degrees), FIdx (256 to a turn, float) and Idx
// (65536 to a turn, unsigned 16 bits). Every forward function goes through FIdx, so Rad and
// Deg results differ from a direct C library call in the last bits.
constexpr float kRad2FIdx = 40.7436637878418f;
constexpr float kFIdx2Rad = 0.02454369328916073f;
constexpr float kDeg2FIdx = 0.7111111283302307f;
constexpr float kFIdx2Deg = 1.40625f;
// The float just below the nearest one to 180/pi.
constexpr float kRad2Deg = 57.2957763671875f;
constexpr float kDeg2Rad = 0.01745329238474369f;

float SinFIdx(float f);
float CosFIdx(float f);
void SinCosFIdx(float* outSin, float* outCos, float f);
// No test for a zero cosine: a quarter turn gives a large finite value.
float TanFIdx(float f);

float SinRad(float f);
float CosRad(float f);
void SinCosRad(float* outSin, float* outCos, float f);
float TanRad(float f);

float SinDeg(float f);
float CosDeg(float f);
void SinCosDeg(float* outSin, float* outCos, float f);
float TanDeg(float f);

float SinIdx(std::uint16_t i);
float CosIdx(std::uint16_t i);
void SinCosIdx(float* outSin, float* outCos, std::uint16_t i);
float TanIdx(std::uint16_t i);

float NN_fAsin(float x);
float NN_fAcos(float x);
float NN_fAtan(float x);
float NN_fAtan2(float y, float x);

float AsinRad(float x);
float AcosRad(float x);
float AtanRad(float x);
// Two float products after atan2, so not exactly atan2.
float Atan2Rad(float y, float x);

float AsinFIdx(float x);
float AcosFIdx(float x);
float AtanFIdx(float x);
float Atan2FIdx(float y, float x);

float AsinDeg(float x);
float AcosDeg(float x);
float AtanDeg(float x);
float Atan2Deg(float y, float x);

std::uint16_t AsinIdx(float x);
std::uint16_t AcosIdx(float x);
// A negative angle wraps to the upper half of the index range.
std::uint16_t AtanIdx(float x);
std::uint16_t Atan2Idx(float y, float x);

// Truncated toward zero to 32 bits (saturating, NaN gives 0), then the low 16 bits.
std::int16_t F32ToS16(float f);
std::uint16_t F32ToU16(float f);
float FCeil(float f);
float FSqrt(float f);
float FExp(float f);

// Cubic Hermite from p0 at s = 0 to p1 at s = d, slopes t0 and t1 per unit of s.
float Hermite(float p0, float t0, float p1, float t1, float s, float d);
float HermiteC(float p0, float t0, float p1, float t1, float s, float d);
float HermiteC_FAST(float p0, float t0, float p1, float t1, float s, float d);
// The same on the unit interval, u from 0 to 1, slopes per unit of u.
float HermiteC(float p0, float t0, float p1, float t1, float u);
float HermiteC_FAST(float p0, float t0, float p1, float t1, float u);

}  // namespace Math
}  // namespace Mobile
}  // namespace Vop
