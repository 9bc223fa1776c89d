#pragma once

#include <string>

namespace tovix2d {

// Standard base64 (with "+" and "/"); white space is skipped and "=" ends the data. False,
// with the output empty, for any other character or digits after the padding.
bool base64Decode(const std::string& text, std::string& out);

}  // namespace tovix2d
