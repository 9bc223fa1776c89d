/*
 * Builds the list of built-in masters. For each number in turn, create() gets a file name from
 * pathOf(), reads and deserialises the file, runs the record check on the result and appends the
 * profile if it passes. Callers hold the list through the base class, which exposes it read-only.
 */
#include "Corvane/OnlineForeignMaster/DefaultMaster.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "App/MainFile.h"
#include "Corvane/OnlineForeignMaster/Data/Check.h"
#include "GameData/WireLayouts.h"

namespace Corvane {
namespace OnlineForeignMaster {

namespace {

// Only a reservation: a longer run of files is still taken in full, at the cost of a reallocation.
constexpr int kReserve = 20;
constexpr int kMode = 4;
constexpr int kArchive = 3;

class DefaultMasterImpl final : public DefaultMaster {
public:
  DefaultMasterImpl() { m_profiles.reserve(kReserve); }
  const std::vector<Data::Profile>& profiles() const override { return m_profiles; }
  std::vector<Data::Profile>& list() { return m_profiles; }

private:
  std::vector<Data::Profile> m_profiles;
};

std::string pathOf(int n) {
  char path[64];
  std::snprintf(path, sizeof path, "Param/OnlineForeignMaster/default_%02d.bin", n);
  return path;
}

}  // namespace

std::unique_ptr<DefaultMaster> DefaultMaster::create() {
  auto set = std::make_unique<DefaultMasterImpl>();
  for (int n = 0;; ++n) {
    const std::string path = pathOf(n);
    // The path is plain ASCII, so widening it char by char gives valid UTF-16.
    const std::u16string wide(path.begin(), path.end());
    Main::FileRPtr file = Main::FileReadSync(wide.c_str(), kMode, kArchive);
    if (!file || file->State() != 1 || file->Buf() == nullptr) break;
    Data::Profile profile{};
    try {
      Serialize::Restorer restorer(file->Buf(), file->BufSize());
      Serialize::Processor processor(restorer);
      Serialize::process(processor, profile);
    } catch (const std::out_of_range&) {
      // Thrown inside the online client's job the error would end the whole download.
      std::fprintf(stderr, "default master \"%s\" refused: shorter than one profile (%u bytes); list ends here\n",
                   path.c_str(), file->BufSize());
      break;
    }
    if (const std::optional<std::string> why = Data::Check::profile(profile)) {
      std::fprintf(stderr, "default master \"%s\" refused: %s\n", path.c_str(), why->c_str());
      // A refused profile does not stop the numbering: if only file 03 fails, 04 is still read and
      // lands at index 3, so an index is not a file number.
      continue;
    }
    set->list().push_back(profile);
  }
  return set;
}

}  // namespace OnlineForeignMaster
}  // namespace Corvane
