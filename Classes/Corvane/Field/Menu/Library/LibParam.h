#pragma once

// The encyclopedia's flag table "rom:/data/Param/MonsLibFlags.bin": the magic "FLAG", four
// unread bytes, then 2048 spoiler bits and 2048 delivery bits, one per monster kind.
class LibParam {
public:
  // True when the flags are in memory afterwards; a file without the magic is refused.
  static bool ReadLibFlags();
  // Every flag reads false afterwards.
  static void ReleaseLibFlags();
  // False for kinds from 2048 up and while the table is not loaded.
  static bool GetDeliveryFlag(unsigned short kind);
};
