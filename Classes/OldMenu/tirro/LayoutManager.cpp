/*
 * Reads layout files from one archive into memory and keeps the flags of layouts and fonts. A
 * ResourceSet holds one reader at a time and passes it to Main::FileDestroy before the next read
 * and at its own end.
 */
#include "OldMenu/tirro/LayoutManager.h"

#include <cstring>

#include "App/MainFile.h"

namespace tirro {

namespace {
constexpr int kArchive = 3;

std::unique_ptr<Vop::Mobile::FileR> readNow(const char16_t* path) {
  return Main::FileReadSync(path, nullptr, 128, 0, 0, kArchive);
}
}  // namespace

LayoutBase::LayoutBase(const char* /*name*/) {}

LayoutBase::~LayoutBase() = default;

void LayoutBase::Animate(bool force) {
  // m_animCount starts at 0 and AddAnimation leaves it there, so only a subclass that counts its
  // own animations gets past this test.
  if (force && m_animCount > 0 && m_animFlg) {
    ForceUpdateAnimFrameToAll();
    ForceAnimate();
  }
}

FontBase::FontBase() { std::memset(m_name, 0, sizeof(m_name)); }

// Takes nothing from the other font; being marked as built, it makes Build skip BuildInner.
FontBase::FontBase(const FontBase& /*other*/, const char* name) : m_built(true) {
  std::memset(m_name, 0, sizeof(m_name));
  // Copies at most 31 characters, so the last zero from the memset always ends the name.
  if (name != nullptr) std::strncpy(m_name, name, sizeof(m_name) - 1);
}

FontBase::~FontBase() { DestroyFont(); }

void FontBase::Build() {
  // A failed BuildInner leaves the flag clear, and the next Build tries again.
  if (!m_built) m_built = BuildInner();
}

void FontBase::DestroyFont() {
  std::memset(m_name, 0, sizeof(m_name));
  m_built = false;
}

LayoutResource::ResourceSet::ResourceSet() = default;

LayoutResource::ResourceSet::~ResourceSet() {
  if (m_reader) Main::FileDestroy(m_reader);
}

void* LayoutResource::ResourceSet::Load(const char16_t* path) {
  if (m_reader) Main::FileDestroy(m_reader);
  m_reader = readNow(path);
  // The bytes come from the reader's buffer: don't use them after another Load or LoadAsync, or
  // after the set is gone.
  return m_reader ? m_reader->Buf() : nullptr;
}

void LayoutResource::ResourceSet::LoadAsync(const char16_t* path) {
  if (m_reader) Main::FileDestroy(m_reader);
  m_reader = Main::FileRead(path, nullptr, 128, 0, 0, kArchive);
}

bool LayoutResource::ResourceSet::IsLoading() const {
  if (m_built) return false;
  // A set without a reader counts as not loading.
  return m_reader && m_reader->State() == Vop::Mobile::FileR::kRunning;
}

std::unique_ptr<LayoutResource::ResourceSet> LayoutResource::AddByBinary(void*) {
  return std::make_unique<ResourceSet>();
}

std::unique_ptr<LayoutResource::ResourceSet> LayoutResource::LoadAndAdd(const char16_t* path) {
  auto set = std::make_unique<ResourceSet>();
  set->Load(path);
  return set;
}

std::unique_ptr<LayoutResource::ResourceSet> LayoutResource::LoadAsyncAndAdd(const char16_t* /*path*/) {
  return std::make_unique<ResourceSet>();
}

LayoutManager::LayoutManager() : m_drawer(std::make_unique<LayoutDrawer>()) {}

LayoutManager::~LayoutManager() = default;

std::unique_ptr<LayoutResource::ResourceSet> LayoutManager::LoadAppendLayoutResource(unsigned /*handle*/,
                                                                                    const char16_t* path,
                                                                                    bool async) {
  return async ? LayoutResource::LoadAsyncAndAdd(path) : LayoutResource::LoadAndAdd(path);
}

}  // namespace tirro
