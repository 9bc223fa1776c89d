/*
 * Shares one layout archive between its users by counting loads and set-ups. The file is read when
 * the load count leaves zero and dropped when the last load is released. The first Initialize also
 * takes one load and the last Finalize gives it back, so both kinds of use can overlap as long as
 * each call is paired with its release. StartLoadResource only begins the read, and
 * WaitLoadResource settles it.
 */
#include "Graphics/LensFlareManager.h"

#include <utility>

#include "Mobile/Graphics.h"
#include "Utility/RomFile.h"

namespace {
constexpr const char16_t* kLayoutPath = u"rom:/data/Layout/Lensflare_0.arc";
constexpr int kReadMode = 128;
constexpr int kArchive = 3;
}  // namespace

LensFlareManager::~LensFlareManager() {
  if (m_file) releaseFile();
}

void LensFlareManager::readFile(bool sync) {
  Main::FileRPtr file = sync ? Main::FileReadSync(kLayoutPath, kReadMode, kArchive)
                             : Main::FileRead(kLayoutPath, kReadMode, kArchive);
  if (m_file) Main::FileDestroy(m_file);
  m_file = std::move(file);
}

void LensFlareManager::releaseFile() {
  Main::FileDestroy(m_file);
  m_file.reset();
}

void LensFlareManager::LoadResource() {
  if (m_loadCount > 0) {
    ++m_loadCount;
    return;
  }
  m_loadCount = 1;
  readFile(true);
}

void LensFlareManager::StartLoadResource() {
  if (m_loadCount > 0) {
    ++m_loadCount;
    return;
  }
  m_loadCount = 1;
  readFile(false);
}

void LensFlareManager::WaitLoadResource() {
  if (m_file && m_file->State() == Vop::Mobile::FileR::kRunning) readFile(true);
}

void LensFlareManager::ReleaseResource() {
  // A count of 1 or 0 ends at zero, so a surplus call cannot drive it negative.
  if (m_loadCount >= 2) {
    --m_loadCount;
    return;
  }
  releaseFile();
  m_loadCount = 0;
}

void LensFlareManager::ReleaseResource(bool force) {
  if (!force && m_loadCount > 1) {
    --m_loadCount;
    return;
  }
  releaseFile();
  m_loadCount = 0;
}

void LensFlareManager::Initialize() {
  if (m_setupCount >= 1) {
    ++m_setupCount;
    return;
  }
  m_setupCount = 1;
  if (m_loadCount < 1) {
    m_loadCount = 1;
    readFile(true);
  } else {
    // With one load already held, this makes two loads and one set-up; Finalize then returns to
    // one load and keeps the file.
    ++m_loadCount;
  }
  WaitLoadResource();
}

void LensFlareManager::Finalize() {
  if (m_setupCount >= 2) {
    --m_setupCount;
    return;
  }
  if (m_loadCount < 2) {
    releaseFile();
    m_loadCount = 0;
  } else {
    --m_loadCount;
  }
  m_setupCount = 0;
}

void LensFlareManager::Finalize(bool force) {
  if (!force) {
    if (m_setupCount > 1) {
      --m_setupCount;
      return;
    }
    if (m_loadCount > 1) {
      --m_loadCount;
      m_setupCount = 0;
      return;
    }
  }
  // Forced, this drops the file and both counts however many users remain.
  releaseFile();
  m_loadCount = 0;
  m_setupCount = 0;
}

RenderLensFlare::RenderLensFlare(LensFlareManager& manager, Vop::Mobile::Base::CameraBase& camera,
                                 Vop::Mobile::LytCameraStereo& layoutCamera, bool flag, int screenMode,
                                 const char* name)
    : RenderNodeMobile(name), m_manager(manager), m_camera(camera), m_layoutCamera(layoutCamera), m_flag(flag) {
  int first = 1;
  int second = 1;
  Vop::Mobile::Graphics::GetTransModeScale(screenMode, &first, &second);
  // The outputs cross over: first 1 and second 2 give a scale of (0.5, 1).
  m_scale = Vop::Mobile::Vector2(1.0f / static_cast<float>(second), 1.0f / static_cast<float>(first));
}
