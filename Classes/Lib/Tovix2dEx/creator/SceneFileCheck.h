#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace creator {

// Whether the bytes are a scene file a tree can be built from without further tests: the
// FlatBuffers verifier (every offset, length and table inside the bytes, required fields
// present), then the fields needed only by some nodes (a sliced sprite's frame list, a scroll
// view's anchor point, ...). On failure `reason` says what is wrong.
bool checkSceneFile(const std::uint8_t* bytes, std::size_t size, std::string& reason);

}  // namespace creator
