// The text-code decoder, the macro buffers and the line breaker over any message bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Script/MsgAnalysis.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"

namespace {

class Font : public MsgFontMetrics {
public:
  int GetGlyphWidth(char16_t c) override { return 1 + c % 17; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ClearMcrMesBuf();
  // The decoder is promised an end code: the message as a file would hold it.
  std::vector<unsigned char> message(data, data + size);
  message.insert(message.end(), {0xE3, 0x1B, 0, 0, 0, 0});
  if (size > 4) {
    SetMcrMesBuf(message.data(), static_cast<int>(size / 2), data[0]);
    SetMcrMesBuf_ExitMsg(message.data() + 1, data[1] * 2);
    SetMcrItemNo(data[2] * 8);
    SetMcrMonNo(data[3] * 16);
  }
  Font font;
  std::vector<char16_t> out(kAnalysisBufferUnits);
  CreateAnalysisMessage(message.data(), out.data(), &font, 1 + (size % 100), static_cast<int>(size % 7), 0, false);
  (void)GetAnalysisRow(out.data());
  (void)CreateAnalysisMessage(message.data(), nullptr, true);
  (void)CreateAnalysisMessageUtf8(message.data(), false);
  // The same bytes with nothing behind their end code, as a fixed field cut there holds them:
  // a code cut by the end code must not step past it.
  std::unique_ptr<unsigned char[]> exact(new unsigned char[size + 2]);
  if (size > 0) std::memcpy(exact.get(), data, size);
  exact[size] = 0xE3;
  exact[size + 1] = 0x1B;
  CreateAnalysisMessage(exact.get(), out.data(), &font, 1 + (size % 100), 0, 0, false);
  (void)CreateAnalysisMessage(exact.get(), nullptr, true);
  unsigned char cut[64];
  MsgCpyCut(cut, sizeof(cut), message.data());
  MsgCut(cut, size % 20);
  return 0;
}
