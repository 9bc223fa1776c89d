#pragma once

#include <array>

#include "Graphics/ResGraphicsManager.h"
#include "Tovix2dEx/File.h"

// The model resources of model effects, counted by reference: each effect's model is read
// once into slot i with entry i, and every playing copy is a clone of it.
class EffectResManager : public ResGraphicsManager {
public:
  static constexpr int kEntryNum = 32;

  explicit EffectResManager(Resource::Manager* manager);
  ~EffectResManager() override;

  bool load(int id);
  bool loadAsync(int id);
  bool isLoadEnd(int id);
  int getResId(int id) const;
  void release(int id);
  void releaseAll();
  void forceRelease(int id);
  void forceReleaseAll();

  int refCount(int id) const;

  static std::unique_ptr<Tovix2dEx::FileR> ReadFile(const char* path, bool async);
  static std::unique_ptr<Tovix2dEx::FileR> ReadFile(const char* path) { return ReadFile(path, false); }
  static std::unique_ptr<Tovix2dEx::FileR> ReadFileAsync(const char* path) { return ReadFile(path, true); }
  static void ReleaseFile(std::unique_ptr<Tovix2dEx::FileR>& holder);

private:
  struct Entry {
    int count = 0;
    int id = 0;  // 0: free
    std::unique_ptr<Tovix2dEx::FileR> setting;
  };

  void Load(int entry, int id, bool async);
  bool Setup(int entry) const;
  void checkSetting(int entry) const;
  void Cleanup(int entry);
  int find(int id) const;
  int firstFree() const;

  std::array<Entry, kEntryNum> m_entries;
};
