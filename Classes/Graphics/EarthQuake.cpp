#include "Graphics/EarthQuake.h"

#include <cmath>
#include <limits>

#include "Mobile/MathAngle.h"

EarthQuake::~EarthQuake() = default;

void EarthQuake::Start(int frames, int period, float amplitude, bool decay) {
  Stop();
  if (frames < 1) return;
  mFrames = frames;
  // The phase divides by the period.
  mPeriod = period < 1 ? 1 : period;
  mAmplitude = amplitude;
  mDecay = decay;
  const int periods = mFrames / mPeriod;
  // A shake shorter than one period ends before any decay step, so this one is never used.
  mDecayStep = periods > 0 ? amplitude / static_cast<float>(periods)
                           : std::copysign(std::numeric_limits<float>::infinity(), amplitude);
}

void EarthQuake::Update() {
  if (mFrames < 1) return;
  // The fields are open to callers: a period written below 1 still runs as 1.
  const int period = mPeriod < 1 ? 1 : mPeriod;
  const float phase = (6.2831855f / static_cast<float>(period)) * static_cast<float>(mCounter % period);
  mOffset = Vop::Mobile::Math::SinRad(phase) * mAmplitude;
  const int n = mCounter;
  mCounter = n + 1;
  if (n >= mFrames) {
    Stop();
    return;
  }
  if (mDecay && (n + 1) % period == 0) Decay();
}

void EarthQuake::Decay() {
  mAmplitude -= mDecayStep;
  if (mPeriod >= 4) mPeriod -= 1;
}

void EarthQuake::Stop() {
  mFrames = 0;
  mPeriod = 0;
  mAmplitude = 0.0f;
  mCounter = 0;
  mOffset = 0.0f;
  mDecay = false;
  mDecayStep = 0.0f;
}
