#include "Graphics/EffectParam.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Base/DataFileReport.h"
#include "Data/Gzip.h"
#include "Data/Xbb.h"
#include "Graphics/MotionParam.h"
#include "Utility/RomFile.h"

namespace {

constexpr char16_t kPath[] = u"rom:/data/Param/EffectParam.xbb.gz_kiv";
constexpr const char* kPathText = "rom:/data/Param/EffectParam.xbb.gz_kiv";
constexpr int kArchive = 3;
// Three digits of the member name give the id, so no id lies above 999.
constexpr int kNameIdPos = 4;
constexpr int kNameIdLen = 3;

std::vector<unsigned char> g_image;
std::vector<const MOTPRM*> g_index;
Main::FileRPtr g_pending;
bool g_read = false;

// The id in characters 4 to 6 of a member name read as a decimal; 0 for a name too short or
// without digits there. The name is read only within the archive's bytes.
int memberId(const Vop::Xbb& xbb, unsigned int i) {
  const char* name = xbb.FileName(i);
  if (name == nullptr) return 0;
  const auto* base = static_cast<const char*>(xbb.Data());
  const std::size_t room = xbb.DataSize() - static_cast<std::size_t>(name - base);
  const std::size_t len = ::strnlen(name, room);
  if (len < static_cast<std::size_t>(kNameIdPos + kNameIdLen)) return 0;
  int id = 0;
  for (int k = kNameIdPos; k < kNameIdPos + kNameIdLen; ++k) {
    if (name[k] < '0' || name[k] > '9') break;
    id = id * 10 + (name[k] - '0');
  }
  return id;
}

// A member is a record only when it holds a whole, aligned MOTPRM.
const MOTPRM* record(const Vop::Xbb& xbb, const char* name) {
  const unsigned int i = xbb.FileID(name);
  if (!xbb.Check(i) || xbb.FileSize(i) < sizeof(MOTPRM)) return nullptr;
  const void* p = xbb.FileAddress(i);
  if (p == nullptr || reinterpret_cast<std::uintptr_t>(p) % alignof(MOTPRM) != 0) return nullptr;
  return static_cast<const MOTPRM*>(p);
}

bool buildIndex(const void* data, std::size_t size) {
  Vop::Xbb xbb(data, size);
  if (xbb.FileCount() == 0) return false;
  int highest = 0;
  for (unsigned int i = 0; i < xbb.FileCount(); ++i) {
    const int id = memberId(xbb, i);
    if (id > highest) highest = id;
  }
  g_index.assign(static_cast<std::size_t>(highest) + 1, nullptr);
  for (int id = 0; id <= highest; ++id) {
    char name[16];
    std::snprintf(name, sizeof(name), "EFC_%03d.ep", id);
    g_index[static_cast<std::size_t>(id)] = record(xbb, name);
  }
  return true;
}

// Without the archive every effect plays without its parameters, so a bad one is said.
bool takeFile(const Main::FileRPtr& file) {
  if (!file || file->State() != Vop::Mobile::FileR::kFinished || file->Buf() == nullptr) {
    EffectParam::Release();
    Vop::ReportDataFile(kPathText, Vop::WhyUnread(kPathText));
    return false;
  }
  if (EffectParam::SetArchive(file->Buf(), file->BufSize())) return true;
  Vop::ReportDataFile(kPathText, "is no effect parameter archive (cut short or damaged)");
  return false;
}

}  // namespace

bool EffectParam::Read() {
  Main::FileRPtr file = Main::FileReadSync(kPath, 0, kArchive);
  takeFile(file);
  Main::FileDestroy(file);
  file.reset();
  return g_read;
}

int EffectParam::ReadAsync() {
  if (g_read) return 1;
  if (!g_pending) {
    g_pending = Main::FileRead(kPath, 0, kArchive);
    if (!g_pending) return 1;  // no request could be made: nothing will come
    return -1;
  }
  if (g_pending->State() == Vop::Mobile::FileR::kRunning) return -1;
  takeFile(g_pending);
  Main::FileDestroy(g_pending);
  g_pending.reset();
  return 1;
}

void EffectParam::Release() {
  g_image.clear();
  g_index.clear();
  g_read = false;
}

bool EffectParam::IsRead() { return g_read; }

std::size_t EffectParam::Size() { return g_image.size(); }

std::size_t EffectParam::IndexSize() { return g_index.size(); }

const MOTPRM* EffectParam::Get(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= g_index.size()) return nullptr;
  return g_index[static_cast<std::size_t>(id)];
}

// A failed or bad archive leaves the image and the index empty.
bool EffectParam::SetArchive(const void* data, std::size_t size) {
  Release();
  if (data == nullptr) return false;
  Vop::Gzip gzip;
  gzip.SetGzipData(data, size);
  const int inf = gzip.InfSize();
  if (inf <= 0 || !gzip.InfSizePlausible()) return false;
  g_image.resize(static_cast<std::size_t>(inf));
  if (!gzip.Inflate(g_image.data(), g_image.size()) || !buildIndex(g_image.data(), g_image.size())) {
    Release();
    return false;
  }
  g_read = true;
  return true;
}
