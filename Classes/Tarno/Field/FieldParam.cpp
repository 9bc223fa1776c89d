/*
 * Reads a gzip-packed archive, inflates and checks it, and serves its members by name out of the
 * one image kept in memory.
 */
#include "Tarno/Field/FieldParam.h"

#include <string>

#include "App/MainFile.h"
#include "Base/DataFileReport.h"
#include "Data/Gzip.h"
#include "Data/Xbb.h"
#include "GameData/ParamFile.h"

namespace {
constexpr char16_t kPath[] = u"rom:/data/Param/FieldMonsterParam.xbb.gz_kiv";
}

bool FieldParam::Load() {
  // Dropping the old image first means a failed load leaves nothing loaded rather than the
  // previous archive.
  Release();
  return ReadArchive(kPath, &m_image);
}

bool FieldParam::ReadArchive(const char16_t* path, std::vector<unsigned char>* out) {
  Main::FileRPtr file = ParamFile::ReadWhole(path);
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes == nullptr) {
    Main::FileDestroy(file);
    return false;
  }
  Vop::Gzip gzip;
  gzip.SetGzipData(bytes, file->BufSize());
  const int inflated = gzip.InfSize();
  bool kept = false;
  // The size comes from the packed data itself, so it is checked before that much memory is
  // allocated.
  if (inflated > 0 && gzip.InfSizePlausible()) {
    std::vector<unsigned char> image(static_cast<std::size_t>(inflated));
    if (gzip.Inflate(image.data(), image.size()) && Vop::Xbb().SetData(image.data(), image.size())) {
      *out = std::move(image);
      kept = true;
    }
  }
  if (!kept) {
    std::string name;
    // Narrowing each character is enough for a plain ASCII path.
    for (const char16_t* c = path; *c != 0; ++c) name.push_back(static_cast<char>(*c));
    Vop::ReportDataFile(name, "does not inflate to an archive (" + std::to_string(file->BufSize()) +
                                  " bytes; cut short or damaged)");
  }
  // The gzip object was given the file's bytes, so it lets go of them before the file is
  // destroyed.
  gzip.ReleaseGzipData();
  Main::FileDestroy(file);
  return true;
}

void FieldParam::Release() {
  m_image.clear();
  m_image.shrink_to_fit();
}

// The result points into m_image and dangles after the next Load or Release. An unknown name gives
// an empty File, which tests false.
FieldParam::File FieldParam::GetFile(const char* member) const {
  if (m_image.empty() || member == nullptr) return {};
  Vop::Xbb xbb(m_image.data(), m_image.size());
  const unsigned int i = xbb.FileID(member);
  if (!xbb.Check(i)) return {};
  return {xbb.FileAddress(i), xbb.FileSize(i)};
}
