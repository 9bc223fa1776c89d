#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Mobile/FileR.h"
#include "Mobile/MathType.h"

// The older layout library, kept as a shim: the old menus call its whole interface, some
// layout files are read into memory, and nothing is built from them. Every resource and layout
// query answers none (handle 0), drawing and animation do nothing.
namespace tirro {

class LayoutBase {
public:
  explicit LayoutBase(const char* name);
  virtual ~LayoutBase();
  LayoutBase(const LayoutBase&) = delete;
  LayoutBase& operator=(const LayoutBase&) = delete;

  virtual void Update() {}
  // Forced: runs the forced frame update and animation when some animation is counted and the
  // animation flag is set.
  virtual void Animate(bool force);
  virtual void ForceUpdateAnimFrameToAll() {}
  virtual void ForceAnimate() {}

  void SetPosZ(float) {}
  void SetPosXY(const Vop::Mobile::Vector2&) {}
  void SetPos(const Vop::Mobile::Vector3&) {}
  Vop::Mobile::Vector2 GetPosXY() const { return Vop::Mobile::Vector2(0.0f, 0.0f); }
  int AddAnimation(const char* /*name*/, bool) { return -1; }
  void DeleteAnimation(unsigned) {}
  void SetNoAnimationVisible(bool) {}

  bool IsVisible() const { return m_visible; }
  void SetVisible(bool on) { m_visible = on; }
  bool GetAnimFlg() const { return m_animFlg; }
  void SetAnimFlg(bool on) { m_animFlg = on; }

protected:
  bool m_visible = true;
  bool m_animFlg = true;
  uint32_t m_word = 0;
  int32_t m_animCount = 0;
};

class FontBase {
public:
  FontBase();
  // A named copy, already built.
  FontBase(const FontBase& other, const char* name);
  virtual ~FontBase();
  FontBase& operator=(const FontBase&) = delete;

  virtual bool IsLoading() const { return false; }
  virtual bool BuildInner() { return true; }
  void Build();
  void DestroyFont();
  const char* Name() const { return m_name; }
  bool IsBuilt() const { return m_built; }

private:
  char m_name[32];
  bool m_built = false;
};

class LayoutResource {
public:
  // One file of a resource; built never, read whole or in the background.
  class ResourceSet {
  public:
    ResourceSet();
    ~ResourceSet();
    ResourceSet(const ResourceSet&) = delete;
    ResourceSet& operator=(const ResourceSet&) = delete;

    // Reads the file whole and at once; the bytes, or null when it could not be read.
    void* Load(const char16_t* path);
    void LoadAsync(const char16_t* path);
    bool IsLoading() const;
    void BuildByBinary(void*) {}
    const Vop::Mobile::FileR* Reader() const { return m_reader.get(); }

  private:
    std::unique_ptr<Vop::Mobile::FileR> m_reader;
    bool m_built = false;
  };

  LayoutResource() = default;
  virtual ~LayoutResource() = default;
  LayoutResource(const LayoutResource&) = delete;
  LayoutResource& operator=(const LayoutResource&) = delete;

  // New sets belong to the caller; the resource keeps none.
  static std::unique_ptr<ResourceSet> AddByBinary(void*);
  static std::unique_ptr<ResourceSet> LoadAndAdd(const char16_t* path);
  static std::unique_ptr<ResourceSet> LoadAsyncAndAdd(const char16_t* path);
  bool IsLoading() const { return false; }
  void Unload(unsigned long) {}
  void UnregistAllFonts() {}
  void RegistFont(FontBase*) {}

private:
  [[maybe_unused]] uint64_t m_word = 0;
};

struct LayoutListNode;

class LayoutDrawer {
public:
  LayoutDrawer() = default;
  virtual ~LayoutDrawer() = default;
  LayoutDrawer(const LayoutDrawer&) = delete;
  LayoutDrawer& operator=(const LayoutDrawer&) = delete;

  unsigned Register(LayoutBase*) { return 0; }
  unsigned Reregister(LayoutBase*) { return 0; }
  void Unregister(LayoutBase*) {}
  void Unregister(unsigned) {}
  void InsertLytArray(LayoutListNode*) {}
};

class LayoutClonePane {
public:
  void RegistLauoutName(const char* name) { m_name = name != nullptr ? name : ""; }
  // The given name, or the registered one when none is given.
  const char* GetLayoutName(const char* name) const { return name != nullptr ? name : m_name.c_str(); }

private:
  std::string m_name;
};

// Its answers do not depend on an instance: callers that hold none get the same through a
// null manager's static forms.
class LayoutManager {
public:
  LayoutManager();
  virtual ~LayoutManager();
  LayoutManager(const LayoutManager&) = delete;
  LayoutManager& operator=(const LayoutManager&) = delete;

  static unsigned LoadLayoutResource(const char16_t* /*path*/, bool) { return 0; }
  static unsigned GetEmptyResId() { return 0; }
  // Without a resource object: a new set of that file (read now unless async), for the caller.
  static std::unique_ptr<LayoutResource::ResourceSet> LoadAppendLayoutResource(unsigned handle,
                                                                             const char16_t* path, bool async);
  static LayoutResource* GetResource(unsigned /*handle*/) { return nullptr; }
  static unsigned RegistOuterLayoutResource(LayoutResource*) { return 0; }
  static bool IsLoading(unsigned /*handle*/) { return false; }
  static bool IsLoading() { return false; }
  static void UnloadLayoutResource(unsigned) {}
  static void UnloadAppendLayoutResource(unsigned, unsigned long) {}
  static unsigned CreateLayout(unsigned /*handle*/, const char* /*name*/, bool) { return 0; }
  static unsigned CreateLayout(LayoutResource*, const char* /*name*/, bool) { return 0; }
  static void DestroyLayout(unsigned) {}
  static LayoutBase* GetLayout(unsigned /*handle*/) { return nullptr; }
  static void Update() {}

  LayoutDrawer* Drawer() const { return m_drawer.get(); }

private:
  std::unique_ptr<LayoutDrawer> m_drawer;
};

}  // namespace tirro
