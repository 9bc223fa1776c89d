// Any bytes as a compiled script: refused or run within small bounds, never a crash. Inputs
// whose first byte is even get a correct checksum first, so that the checks behind it are
// reached too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sqlimits.h"
#include "squirrel.h"
#include "ByteSource.h"
#include "squirrel/src/SqStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if ((data[0] & 1) == 0 && bytes.size() >= 4) {
    const uint32_t crc = sq::crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }
  HSQUIRRELVM v = sq_open(1024);
  sq_setsteplimit(v, 20000);
  sq_setmemorylimit(v, 32 << 20);
  ByteSource src{&bytes, 0};
  if (SQ_SUCCEEDED(sq_readclosure(v, giveBytes, &src))) {
    sq_pushroottable(v);
    sq_call(v, 1, SQFalse, SQTrue);
  }
  sq_close(v);
  return 0;
}
