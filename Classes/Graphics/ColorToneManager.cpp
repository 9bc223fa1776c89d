/*
 * Shares one model file and one colour tone among several users by counting. Loads and set-ups are
 * counted apart, but a first set-up also takes one load, which the last Finalize gives back. The
 * file goes when no load is left.
 */
#include "Graphics/ColorToneManager.h"

#include <utility>

#include "Utility/RomFile.h"

namespace {
constexpr const char16_t* kModelPath = u"rom:/data/Model/ColorTone.mdl";
constexpr uint32_t kReadMode = 128;
constexpr int kArchive = 3;
}  // namespace

ColorToneManager::ColorToneManager() : m_colorTone(std::make_unique<Vop::Mobile::ColorTone>()) {}

ColorToneManager::~ColorToneManager() {
  releaseColorTone();
  if (m_resource.file) releaseFile();
  m_resource.graphicsFile = Vop::Mobile::ResGraphicsFile();
}

void ColorToneManager::readFile(bool sync) {
  Main::FileRPtr file = sync ? Main::FileReadSync(kModelPath, nullptr, kReadMode, 0, 0, kArchive)
                             : Main::FileRead(kModelPath, nullptr, kReadMode, 0, 0, kArchive);
  if (m_resource.file) Main::FileDestroy(m_resource.file);
  m_resource.file = std::move(file);
}

void ColorToneManager::releaseFile() {
  Main::FileDestroy(m_resource.file);
  m_resource.file.reset();
}

void ColorToneManager::releaseColorTone() {
  m_colorTone->ReleaseCamera();
  m_colorTone->ReleaseModel();
  m_colorTone->ReleaseTexture();
}

void ColorToneManager::LoadResource() {
  if (m_loadCount > 0) {
    ++m_loadCount;
    return;
  }
  m_loadCount = 1;
  readFile(true);
}

void ColorToneManager::StartLoadResource() {
  if (m_loadCount > 0) {
    ++m_loadCount;
    return;
  }
  m_loadCount = 1;
  readFile(false);
}

void ColorToneManager::WaitLoadResource() {
  if (m_resource.file && m_resource.file->State() == Vop::Mobile::FileR::kRunning) readFile(true);
}

void ColorToneManager::ReleaseResource() {
  // From 2 the count drops to 1 and the file stays; from 1 the file is destroyed.
  if (m_loadCount >= 2) {
    --m_loadCount;
    return;
  }
  releaseFile();
  m_loadCount = 0;
}

void ColorToneManager::ReleaseResource(bool force) {
  if (!force && m_loadCount > 1) {
    --m_loadCount;
    return;
  }
  releaseFile();
  m_loadCount = 0;
}

// For example, StartLoadResource and then Initialize give 2 loads and 1 set-up. Finalize releases
// the colour tone and leaves 1 and 0, and ReleaseResource then destroys the file. Further
// Initialize calls add set-ups only.
void ColorToneManager::Initialize() {
  if (m_setupCount >= 1) {
    ++m_setupCount;
    return;
  }
  m_setupCount = 1;
  if (m_loadCount < 1) {
    m_loadCount = 1;
    readFile(true);
  } else {
    ++m_loadCount;
  }
  // An earlier StartLoadResource may have counted a load whose read is still running.
  WaitLoadResource();
  m_colorTone->CreateTexture();
  m_colorTone->CreateModel(m_resource.graphicsFile);
  m_colorTone->CreateCamera();
}

void ColorToneManager::Finalize(bool force) {
  if (!force) {
    if (m_setupCount > 1) {
      --m_setupCount;
      return;
    }
    releaseColorTone();
    if (m_loadCount > 1) {
      --m_loadCount;
      m_setupCount = 0;
      return;
    }
  } else {
    // Forced, both counts go to zero, however many uses are still held.
    releaseColorTone();
  }
  releaseFile();
  m_loadCount = 0;
  m_setupCount = 0;
}
