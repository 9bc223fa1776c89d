#pragma once

// The vertical offset of a camera shake, one value per frame: a sine over each period whose
// amplitude, with decay, falls by one step per period while periods above 3 frames shorten.
class EarthQuake {
public:
  EarthQuake() = default;
  virtual ~EarthQuake();

  // A period below 1 runs as 1; a length below 1 frame leaves the shake stopped.
  void Start(int frames, int period, float amplitude, bool decay);
  // Advances one frame and sets mOffset; after the last frame everything reads 0.
  void Update();
  void Decay();
  void Stop();

  int mFrames = 0;
  int mPeriod = 0;
  float mAmplitude = 0.0f;
  int mCounter = 0;
  float mOffset = 0.0f;
  bool mDecay = false;
  float mDecayStep = 0.0f;
};
