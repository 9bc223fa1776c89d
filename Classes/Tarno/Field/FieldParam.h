#pragma once

#include <cstddef>
#include <vector>

// The field monster parameter archive, inflated whole while a stage is built. Its members go
// to the field effect manager and the monster hit parameters.
class FieldParam {
public:
  struct File {
    const void* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
  };

  FieldParam() = default;
  ~FieldParam() = default;
  FieldParam(const FieldParam&) = delete;
  FieldParam& operator=(const FieldParam&) = delete;

  // True when the file exists; an archive that does not inflate to a sound one is not kept.
  bool Load();
  void Release();
  bool IsLoaded() const { return !m_image.empty(); }
  File GetFile(const char* member) const;
  // Reads a gzip-packed archive at path into out; false when the file is missing. An archive
  // that does not inflate to a sound one leaves out as it was.
  static bool ReadArchive(const char16_t* path, std::vector<unsigned char>* out);
  File GetMonsterEffectOffset() const { return GetFile("FieldEffect.bin"); }
  File GetMonsterHitOffset() const { return GetFile("MonsterHit.bin"); }

private:
  std::vector<unsigned char> m_image;
};
