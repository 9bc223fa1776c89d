#pragma once

// The encyclopedia's flag table "rom:/data/Param/MonsLibFlags.bin": the magic "FLAG", four
// unread bytes, then 2048 spoiler bits and 2048 delivery bits, one per monster kind.
class LibParam {
public:
  // True when the flags are in memory afterwards; a file without the magic is refused.
  static bool ReadLibFlags();
  // One step of a polled read: -1 while it runs, then 1. A bad file leaves every flag false.
  static int ReadLibFlagsAsync();
  // Every flag reads false afterwards; a pending read is dropped.
  static void ReleaseLibFlags();
  // False for kinds from 2048 up, bits past a short file and while the table is not loaded.
  static bool GetNetabareFlag(unsigned short kind);
  static bool GetDeliveryFlag(unsigned short kind);
  static bool IsLoaded();
};
