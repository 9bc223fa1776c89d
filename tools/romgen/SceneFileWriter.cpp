/*
 * Turns scene JSON into a FlatBuffers binary by loading the built-in schema into a parser and
 * letting it parse the text.
 */
#include "SceneFileWriter.h"

#include <stdexcept>

#include "Tovix2dEx/creator/SceneFile_bfbs_generated.h"
#include "flatbuffers/idl.h"

namespace romgen {

std::vector<unsigned char> SceneFileWriter::fromJson(const std::string& json, const std::string& sourceName) {
  flatbuffers::Parser parser;
  if (!parser.Deserialize(creator::buffers::SceneFileBinarySchema::data(),
                          creator::buffers::SceneFileBinarySchema::size())) {
    throw std::runtime_error("scene-file schema: " + parser.error_);
  }
  if (!parser.ParseJson(json.c_str(), sourceName.c_str())) {
    throw std::runtime_error(sourceName + ": " + parser.error_);
  }
  // The buffer belongs to the parser's builder, so it is copied before the parser goes away.
  const uint8_t* bytes = parser.builder_.GetBufferPointer();
  return std::vector<unsigned char>(bytes, bytes + parser.builder_.GetSize());
}

}  // namespace romgen
