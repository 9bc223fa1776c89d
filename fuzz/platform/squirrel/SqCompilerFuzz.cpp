// Any text: compiling never crashes; what compiles runs within small bounds, and its written
// bytes read back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sqlimits.h"
#include "squirrel.h"
#include "ByteSource.h"

namespace {

// Appends each piece that sq_writeclosure hands over to the vector passed as its user pointer;
// returning the full size reports the piece as written whole.
SQInteger collect(SQUserPointer up, SQUserPointer data, SQInteger size) {
  auto* out = static_cast<std::vector<uint8_t>*>(up);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
  return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  HSQUIRRELVM v = sq_open(1024);
  sq_setsteplimit(v, 20000);
  sq_setmemorylimit(v, 32 << 20);
  if (SQ_SUCCEEDED(sq_compilebuffer(v, reinterpret_cast<const char*>(data), static_cast<SQInteger>(size), "fuzz", SQTrue))) {
    std::vector<uint8_t> bytes;
    // A successful compile leaves the closure on top of the stack, where both this write and the
    // later call find it.
    if (SQ_FAILED(sq_writeclosure(v, collect, &bytes))) __builtin_trap();
    sq_pushroottable(v);
    sq_call(v, 1, SQFalse, SQTrue);
    // The call may end in an error or leave values behind, so the stack is emptied before the
    // written bytes are read back and run as a second closure.
    sq_settop(v, 0);
    ByteSource src{&bytes, 0};
    if (SQ_FAILED(sq_readclosure(v, giveBytes, &src))) __builtin_trap();
    sq_pushroottable(v);
    sq_call(v, 1, SQFalse, SQTrue);
  }
  sq_close(v);
  return 0;
}
