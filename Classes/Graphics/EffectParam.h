#pragma once

#include <cstddef>

struct MOTPRM;

// The effect parameter archive "rom:/data/Param/EffectParam.xbb.gz_kiv": one MOTPRM record per
// effect id, as members "EFC_%03d.ep" of a gzip-compressed archive. Read once at start-up and
// kept until shutdown; the records point into the inflated image.
class EffectParam {
public:
  // Reads and indexes the archive now. True when the archive is in memory afterwards.
  static bool Read();
  // 1 once the archive is read (also when the read failed and the index stays empty); -1 while
  // the background read is pending. Poll once a frame.
  static int ReadAsync();
  // Empties the index and the image; their storage stays for a later read.
  static void Release();
  static bool IsRead();
  // The inflated image's size.
  static std::size_t Size();
  // The record of an effect id; null for a negative id, one past the index, or an id without a
  // member.
  static const MOTPRM* Get(int id);

  // Inflates and indexes a compressed archive, as Read does with the file's bytes; false (and
  // nothing held) for one that does not inflate or holds no member.
  static bool SetArchive(const void* data, std::size_t size);
  static std::size_t IndexSize();
};
