/*
 * Loads gzip files from below "rom:/data/Event/" and gives bounded access to the two kinds it
 * keeps: an event script, and one member of an archive. Both loads go through ReadDecompAlloc,
 * which hands back a malloc'ed block that the reader then owns until the matching release. The
 * script accessors all ask Sound() first, so an image with a bad header answers like no image at
 * all. The arrange data is only a view into the archive image, so the two must be dropped
 * together.
 */
#include "Script/ScriptReader.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "App/MainFile.h"
#include "Base/DataFileReport.h"
#include "Data/Gzip.h"
#include "Data/Xbb.h"

namespace {

constexpr uint32_t kPosRecordSize = sizeof(FBXPosDataFormat::POS_DATA_RECORD);

std::u16string eventPath(const char* name) {
  std::u16string path = u"rom:/data/Event/";
  // Relative names are ASCII by construction (map names and demo numbers).
  for (const char* p = name; *p != '\0'; ++p) path.push_back(static_cast<unsigned char>(*p));
  return path;
}

}  // namespace

// The stored count is trusted only as far as the member's bytes reach. A count of 5 over a member
// with room for two and a half records after its count word gives 2.
uint32_t ScriptArrangeData::Count() const {
  if (data == nullptr || size < 4) return 0;
  const int32_t count = static_cast<int32_t>(SCROPR_STRC::Word(data));
  if (count <= 0) return 0;
  const uint32_t fit = (size - 4) / kPosRecordSize;
  return static_cast<uint32_t>(count) < fit ? static_cast<uint32_t>(count) : fit;
}

// The caller keeps i below Count(); nothing is checked here.
FBXPosDataFormat::POS_DATA_RECORD ScriptArrangeData::Record(uint32_t i) const {
  FBXPosDataFormat::POS_DATA_RECORD r;
  std::memcpy(&r, data + 4 + static_cast<std::size_t>(i) * kPosRecordSize, sizeof r);
  // The file need not end the name with a zero, so the last byte is forced to one before the name
  // is used as a C string.
  r.name[sizeof r.name - 1] = '\0';
  return r;
}

ScriptReader::~ScriptReader() { Release(); }

void* ScriptReader::ReadDecompAlloc(const char* name, uint32_t* size) {
  // Cleared before anything can fail, so a null result comes with size 0.
  if (size != nullptr) *size = 0;
  const std::u16string path = eventPath(name);
  Main::FileRPtr file = Main::FileReadSync(path.c_str(), nullptr, 128, 0, 0, 3);
  void* image = nullptr;
  if (file && file->Buf() != nullptr && file->BufSize() > 0) {
    Vop::Gzip gzip;
    gzip.SetGzipData(file->Buf(), file->BufSize());
    const int inflated = gzip.InfSize();
    // The trailer's size comes from the file: allocate only what the input could produce.
    if (inflated > 0 && gzip.InfSizePlausible()) {
      image = std::malloc(static_cast<std::size_t>(inflated));
      if (image != nullptr && !gzip.Inflate(image, static_cast<std::size_t>(inflated))) {
        std::free(image);
        image = nullptr;
      }
      if (image != nullptr && size != nullptr) *size = static_cast<uint32_t>(inflated);
    }
    // A map or demo without a file of its own is no fault; a file that is there must inflate.
    if (image == nullptr) {
      Vop::ReportDataFile(std::string("Event/") + name,
                          "does not inflate (" + std::to_string(file->BufSize()) + " bytes; cut short or damaged)");
    }
    gzip.ReleaseGzipData();
  } else if (file && file->State() == Vop::Mobile::FileR::kFinished) {
    Vop::ReportDataFile(std::string("Event/") + name, "is empty");
  }
  Main::FileDestroy(file);
  return image;
}

void* ScriptReader::ReadScriptFile(const char* name) {
  ReleaseScriptFile();
  uint32_t size = 0;
  void* image = ReadDecompAlloc(name, &size);
  // The second call sets size anew, so image and size describe the same file whichever of the two
  // was found.
  if (image == nullptr) image = ReadDecompAlloc("Field/DEFAULT.e", &size);
  SetScriptImage(image, size);
  if (image != nullptr && !Sound()) Vop::ReportDataFile(std::string("Event/") + name, "is no event script (its header does not check)");
  return m_script;
}

// Takes ownership. The block held so far is freed first, so the image passed in must not be that
// same block.
void ScriptReader::SetScriptImage(void* image, uint32_t size) {
  ReleaseScriptFile();
  m_script = static_cast<uint8_t*>(image);
  m_script_size = image != nullptr ? size : 0;
}

// When the member is not found the archive image stays allocated and the view stays empty; the
// next read or release frees it.
void ScriptReader::ReadArrangeFile(const char* archive, const char* member) {
  ReleaseArrangeFile();
  uint32_t size = 0;
  m_arrange_image = ReadDecompAlloc(archive, &size);
  if (m_arrange_image == nullptr) return;
  Vop::Xbb xbb(m_arrange_image, size);
  const unsigned id = xbb.FileID(member);
  if (!xbb.Check(id)) {
    Vop::ReportDataFile(std::string("Event/") + archive, std::string("is no archive holding \"") + member + "\"");
    return;
  }
  m_arrange.data = static_cast<const uint8_t*>(xbb.FileAddress(id));
  m_arrange.size = xbb.FileSize(id);
  if (m_arrange.data == nullptr) m_arrange = ScriptArrangeData{};
}

// The size test comes before the magic is read, so a short image is refused without reading past
// its end. It also keeps the subtraction in GetScriptSize from wrapping.
bool ScriptReader::Sound() const {
  return m_script != nullptr && m_script_size >= kHeaderSize && SCROPR_STRC::Word(m_script) == kMagic;
}

uint8_t* ScriptReader::GetScriptPtr() const { return Sound() ? m_script + kHeaderSize : nullptr; }

uint32_t ScriptReader::GetScriptSize() const { return Sound() ? m_script_size - kHeaderSize : 0; }

int32_t ScriptReader::GetStartScriptCounter(int block) const {
  if (!Sound() || block < 0 || block >= kBlockNum) return -1;
  // One word per block follows the magic: block 0 at byte 4, block 1023 at byte 4096, the last
  // word of the 4100-byte header. The start counts from GetScriptPtr(), not from the image. In a
  // record area of 100 bytes a start of 92 passes, since 92 + 8 = 100, and 93 does not.
  const int32_t start = static_cast<int32_t>(SCROPR_STRC::Word(m_script + 4 + 4 * block));
  // A start past the last record header can only be damage; such a block is absent.
  if (start < 0 || static_cast<uint32_t>(start) + 8 > GetScriptSize()) return -1;
  return start;
}

void ScriptReader::ReleaseScriptFile() {
  std::free(m_script);
  m_script = nullptr;
  m_script_size = 0;
}

void ScriptReader::ReleaseArrangeFile() {
  // The view points into the image, so it is emptied before the image is freed.
  m_arrange = ScriptArrangeData{};
  std::free(m_arrange_image);
  m_arrange_image = nullptr;
}

void ScriptReader::Release() {
  ReleaseScriptFile();
  ReleaseArrangeFile();
}
