#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Expansion/ObbFile.h"

// The bytes lie in an anonymous memory file, read through its descriptor path: no file is
// left behind and nothing is kept between inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("obb", 0);
  if (fd < 0) return 0;
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  unsigned int s = 0;
  {
    obb::ObbFile obb;
    if (obb.setting("/proc/self/fd/" + std::to_string(fd))) {
      for (const char* name : {"3D/a.json", "empty.bin", "", "readme.txt", "a"}) {
        if (obb.open(name)) {
          if (void* buf = obb.readBuffer()) {
            const auto* p = static_cast<const unsigned char*>(buf);
            for (std::uint32_t i = 0; i < obb.getSize(); ++i) s += p[i];
            std::free(buf);
          }
          obb.close();
        }
        std::vector<unsigned char> out;
        if (obb.readFile(name, out)) s += static_cast<unsigned int>(out.size());
      }
    }
  }
  close(fd);
  return static_cast<int>(s & 0);
}
