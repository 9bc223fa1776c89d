#pragma once

#include <memory>

#include "Mobile/ColorTone.h"
#include "Mobile/FileR.h"
#include "Mobile/ResModel.h"

// The colour tone of the field: its model file and two use counts (loads and set-ups) over
// a colour tone that has no visible effect. Start-up leaves its singleton slot empty;
// shutdown deletes what a screen put there.
class ColorToneManager {
public:
  struct Resource {
    std::unique_ptr<Vop::Mobile::FileR> file;
    Vop::Mobile::ResGraphicsFile graphicsFile;
  };

  ColorToneManager();
  virtual ~ColorToneManager();
  ColorToneManager(const ColorToneManager&) = delete;
  ColorToneManager& operator=(const ColorToneManager&) = delete;

  void LoadResource();
  void StartLoadResource();
  // A read still pending is read again at once: reads complete on the main thread, so
  // waiting there would never end.
  void WaitLoadResource();
  void ReleaseResource();
  void ReleaseResource(bool force);

  void Initialize();
  void Finalize() { Finalize(false); }
  void Finalize(bool force);

  void SetupResource() {}
  void CleanupResource() {}

  void SetEnable(bool on) { m_colorTone->SetEnable(on); }
  bool IsEnable() const { return m_colorTone->IsEnable(); }
  void SetColorToneParameter(float a, float b, float c) { m_colorTone->SetColorToneParameter(a, b, c); }
  void GetColorToneParameter(float* a, float* b, float* c) const { m_colorTone->GetColorToneParameter(a, b, c); }

  int GetLoadCount() const { return m_loadCount; }
  int GetSetupCount() const { return m_setupCount; }
  const Vop::Mobile::FileR* GetFile() const { return m_resource.file.get(); }

private:
  void readFile(bool sync);
  void releaseFile();
  void releaseColorTone();

  int m_loadCount = 0;
  int m_setupCount = 0;
  std::unique_ptr<Vop::Mobile::ColorTone> m_colorTone;
  Resource m_resource;
};
