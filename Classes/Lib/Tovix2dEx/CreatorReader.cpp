#include "Tovix2dEx/CreatorReader.h"

#include <map>

#include "Base/Exception.h"
#include "Tovix2dEx/creator/CreatorReader.h"

namespace Tovix2dEx {

namespace {

class CreatorReaderImpl : public CreatorReader {
public:
  // None when the file did not load; loadError then says which file and why.
  CreatorReaderImpl(creator::CreatorReader* reader, std::string loadError)
      : m_create_reader(reader), m_loadError(std::move(loadError)) {}

  tovix2d::Node& createTree(creator::AnimationManager& anim) override {
    // A missing or damaged file is the data's fault, not the code's: one line naming it.
    if (!m_create_reader) throw Vop::FileError(m_loadError);
    tovix2d::Node* tree = m_create_reader ? m_create_reader->createTree(&anim) : nullptr;
    return ::refOfThrow(tree, "m_create_reader->createTree(&anim)", "Classes/Lib/Tovix2dEx/CreatorReader", 25,
                        "createTree");
  }

private:
  tovix2d::RefPtr<creator::CreatorReader> m_create_reader;
  std::string m_loadError;
};

// Keyed by the name itself: two names never share a reader.
std::map<std::string, std::weak_ptr<CreatorReader>>& cache() {
  static std::map<std::string, std::weak_ptr<CreatorReader>> s_cache;
  return s_cache;
}

}  // namespace

std::shared_ptr<CreatorReader> CreatorReader::sharedOrNew(const std::string& fileName) {
  std::weak_ptr<CreatorReader>& entry = cache()[fileName];
  if (std::shared_ptr<CreatorReader> live = entry.lock()) return live;
  std::string reason;
  creator::CreatorReader* reader = creator::CreatorReader::createWithFilename(fileName, &reason);
  if (reader != nullptr) reader->setup();
  auto shared = std::make_shared<CreatorReaderImpl>(reader, reader != nullptr ? std::string() : fileName + ": " + reason);
  entry = shared;
  return shared;
}

}  // namespace Tovix2dEx
