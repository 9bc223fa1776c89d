// romgen --source data/sample --out build/rom [--only NAME]
#include "Builders.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  std::string source = "data/sample";
  std::string out = "build/rom";
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--source") == 0 && hasValue) {
      source = argv[++i];
    } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--only") == 0 && hasValue) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: romgen --source DIR --out DIR [--only BUILDER]\n");
      return 2;
    }
  }
  try {
    for (const auto& b : romgen::builders()) {
      if (!only.empty() && b.name != only) continue;
      b.build(source, out);
      std::printf("romgen: %s done\n", b.name.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "romgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
