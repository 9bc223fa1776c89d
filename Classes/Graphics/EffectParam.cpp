#include "Graphics/EffectParam.h"

#include <vector>

#include "App/MainFile.h"

namespace {
std::vector<unsigned char> g_image;
bool g_read = false;
}  // namespace

bool EffectParam::Read() {
  Main::FileRPtr file = Main::FileReadSync(u"rom:/data/Param/EffectParam.xbb.gz_kiv", 0, 3);
  if (file && file->State() == Vop::Mobile::FileR::kFinished && file->Buf() != nullptr) {
    const auto* bytes = static_cast<const unsigned char*>(file->Buf());
    g_image.assign(bytes, bytes + file->BufSize());
    g_read = true;
  }
  Main::FileDestroy(file);
  file.reset();
  return g_read;
}

void EffectParam::Release() {
  g_image.clear();
  g_read = false;
}

bool EffectParam::IsRead() { return g_read; }

std::size_t EffectParam::Size() { return g_image.size(); }
