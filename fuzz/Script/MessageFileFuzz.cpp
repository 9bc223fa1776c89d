// The message-file reader over any bytes, then every lookup of the file through the decoder.
#include <cstddef>
#include <cstdint>

#include "Script/MsgAnalysis.h"
#include "Script/MsgText.h"
#include "Script/SynMsg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MsgFile file;
  if (!SynMsg_LoadMessageBytes(data, size, file)) return 0;
  // Walk every message the way the lookup finds it.
  for (uint32_t s = 0; s < file.sections && s < 64; ++s) {
    // The file opens with one little-endian 32-bit offset per section, so bytes 10 00 00 00 put
    // that section's table at 16.
    const uint32_t table = file.base[4 * s] | (file.base[4 * s + 1] << 8) | (file.base[4 * s + 2] << 16) |
                           (static_cast<uint32_t>(file.base[4 * s + 3]) << 24);
    // A section's entries end where the next section's begin. The last ends behind all offsets: 2
    // sections and 3 messages give 4 * (2 + 3) = 20.
    const uint32_t end = s + 1 < file.sections
                             ? (file.base[4 * s + 4] | (file.base[4 * s + 5] << 8) | (file.base[4 * s + 6] << 16) |
                                (static_cast<uint32_t>(file.base[4 * s + 7]) << 24))
                             : 4 * (file.sections + file.messages);
    // At most 64 entries are followed per section, which bounds the time one input takes.
    for (uint32_t at = table; at < end && at - table < 4 * 64; at += 4) {
      const uint32_t offset = file.base[at] | (file.base[at + 1] << 8) | (file.base[at + 2] << 16) |
                              (static_cast<uint32_t>(file.base[at + 3]) << 24);
      // Message offsets count from the file's base, not from the section's table.
      const unsigned char* message = file.base + offset;
      (void)MsgLen(message);
      (void)CreateAnalysisMessage(message, nullptr, false);
    }
  }
  SynMsg_ReleaseMessage(file);
  return 0;
}
