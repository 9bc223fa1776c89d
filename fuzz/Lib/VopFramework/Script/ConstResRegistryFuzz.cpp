// The registry of constant tables on arbitrary files: the input is the list file and the
// tables it names, in the order the registry asks for them, split at each line "%%". A part
// that starts with '!' is a read that fails; one that starts with '?' is still running when first asked.
// Every table of the sample's list is then read through the registry's getters.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Script/ConstResRegistry.h"

namespace {

using Vop::Mobile::FileR;

volatile unsigned sink = 0;

std::vector<std::string> g_parts;
std::size_t g_next = 0;

std::vector<std::string> split(const uint8_t* data, size_t size) {
  const std::string all(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = all.find("\n%%\n", from)) != std::string::npos; from = at + 4) {
    parts.push_back(all.substr(from, at + 1 - from));
  }
  parts.push_back(all.substr(from));
  return parts;
}

void finish(FileR& r, const std::string& text) {
  auto bytes = std::make_unique<unsigned char[]>(text.size() + 1);
  std::memcpy(bytes.get(), text.data(), text.size());
  r.finishOwned(std::move(bytes), static_cast<uint32_t>(text.size()));
}

// A read that is still running when first asked, and done from the second time on.
class LateRead : public FileR::ImplBase {
public:
  explicit LateRead(std::string text) : m_text(std::move(text)) {}
  void* Buf() const override { return m_polls > 1 ? const_cast<char*>(m_text.data()) : nullptr; }
  std::int64_t BufSize() const override { return m_polls > 1 ? static_cast<std::int64_t>(m_text.size()) : 0; }
  std::int64_t FileSize() const override { return BufSize(); }

protected:
  int Result() const override { return ++m_polls > 1 ? FileR::kFinished : FileR::kRunning; }

private:
  std::string m_text;
  mutable int m_polls = 0;
};

std::unique_ptr<FileR> read(const std::wstring&) {
  auto r = std::make_unique<FileR>();
  const std::string part = g_next < g_parts.size() ? g_parts[g_next++] : std::string("!");
  if (!part.empty() && part[0] == '!') {
    r->fail();
  } else if (!part.empty() && part[0] == '?') {
    r = std::make_unique<FileR>(std::make_unique<LateRead>(part.substr(1)));
  } else {
    finish(*r, part);
  }
  return r;
}

const char* const kKeys[] = {"width", "height", "margin", "title", "pane", "x", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool hooked = (ConstRes::SetFileReader(read), true);
  (void)hooked;
  g_parts = split(data, size);
  g_next = 0;
  ConstRes* registry = ConstRes::ReCreate();
  registry->Init();
  for (int frame = 0; frame < 16 && !registry->IsInitEnd(); ++frame) {
    registry->UpdateInit();
  }
  if (!registry->IsInitEnd()) __builtin_trap();
  // The sample's names and two it has not (compiling the list again here would double the
  // cost of an input).
  const std::string names[] = {"camera_param", "npc_setting", "window_layout", "", "missing"};
  // One of the three getters a key, in turn by the input's length: each look-up makes the
  // script machine's strings, and all three on every key were a third of an input's time.
  std::size_t turn = size;
  for (const std::string& file : names) {
    for (const char* table : {"Window", "Main", "PaneHeight", "Camera", ""}) {
      for (const char* key : kKeys) {
        switch (turn++ % 3) {
          case 0: sink += static_cast<unsigned>(ConstRes::GetIntFromTable(file.c_str(), table, key)); break;
          case 1: {
            const float f = ConstRes::GetFloatFromTable(file.c_str(), table, key);
            sink += f == f ? 1u : 0u;
            break;
          }
          default: sink += static_cast<unsigned char>(ConstRes::GetStrFromTable(file.c_str(), table, key)[0]); break;
        }
      }
    }
    sink += registry->GetRes(file.c_str()) != nullptr ? 1u : 0u;
  }
  ConstRes::Delete();
  // Nothing of the input outlives it: a run that ends with more allocations than it freed is
  // run again for a leak check, which cost a twelfth of the time.
  std::vector<std::string>().swap(g_parts);
  return 0;
}
