/*
 * Builds the file paths of numbered effects, tells particle from model effects by looking for
 * their files, and reads the render priorities of particle materials from JSON. The path makers
 * only format the number; the range check sits in isValidId, which getKind applies before it looks
 * for files.
 */
#include "Resource/Effect.h"

#include <cstdio>

#include "Tovix2dEx/File.h"

namespace Effect {

namespace Json = Vop::Mobile::Base::Json;

namespace {

const char kRoot[] = "3D/effect";

// n written with at least three digits; the callers' numbers are checked or come from
// the table, so any int is formatted rather than cut.
std::string digits(int n) {
  // 7 becomes "007" and 1234 stays "1234"; the longest int takes 11 characters plus the
  // terminator, so 16 are enough.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

bool exists(const std::string& path) { return Tovix2dEx::isFileExist(path.c_str()); }

}  // namespace

// The cast turns negative numbers into huge ones, so a single comparison covers both ends: -1
// becomes 4294967295 and fails.
bool isValidId(int n) { return static_cast<unsigned int>(n) <= static_cast<unsigned int>(kIdMax); }

int getKind(int n) {
  if (!isValidId(n)) return -1;
  // 0 means only that the particle files are not both there; existModel is not asked.
  return existParticle(n) ? 1 : 0;
}

bool existParticle(int n) {
  std::string pu;
  std::string material;
  makeParticlePuFilePath(pu, n);
  makeParticleMaterialFilePath(material, n);
  return exists(pu) && exists(material);
}

bool existModel(int n) {
  std::string path;
  makeModelFilePath(path, n);
  return exists(path);
}

void makeModelFilePath(std::string& out, int n) {
  const std::string d = digits(n);
  out = std::string(kRoot) + "/efc_" + d + "/efc_" + d + ".c3b";
}

void makeParticlePuFilePath(std::string& out, int n) {
  const std::string d = digits(n);
  // The folder is in lower case but the file name is not: 7 gives "3D/effect/efc_007/EFC_007.pu",
  // which matters on case-sensitive file systems.
  out = std::string(kRoot) + "/efc_" + d + "/EFC_" + d + ".pu";
}

void makeParticleMaterialFilePath(std::string& out, int n) {
  const std::string d = digits(n);
  out = std::string(kRoot) + "/efc_" + d + "/EFC_m" + d + ".material";
}

void makeParticleSettingFilePath(std::string& out, int n) {
  const std::string d = digits(n);
  out = std::string(kRoot) + "/efc_" + d + "/efc_" + d + ".json";
}

PUSettingAnalysis::~PUSettingAnalysis() = default;

bool PUSettingAnalysis::analysisFromFile(const std::string& path) {
  if (!Tovix2dEx::isFileExist(path.c_str())) return false;
  Tovix2dEx::FileRPtr file = Tovix2dEx::fileReadSync(path.c_str(), 0);
  if (!file || file->buf() == nullptr || file->fileSize() <= 0) return false;
  // Copies the bytes by length, so the text outlives the file destroyed next and the buffer needs
  // no terminator.
  std::string text(static_cast<const char*>(file->buf()), static_cast<std::size_t>(file->fileSize()));
  Tovix2dEx::fileDestroy(file);
  return analysisFromString(text);
}

bool PUSettingAnalysis::analysisFromJson(const rapidjson::Document& document) {
  if (!document.IsObject() || document.MemberCount() == 0) return false;
  const rapidjson::Value* material = Json::member(document, "Material");
  // A missing "Material" fails, whereas a present but empty one succeeds with nothing added.
  if (material == nullptr) return false;
  const int n = Json::count(document, "Material");
  for (int i = 0; i < n; ++i) {
    const rapidjson::Value& value = Json::at(document, "Material", i);
    MaterialData data;
    data.name = Json::string(value, "Name");
    data.renderPriority = Json::integer(value, "RenderPriority", -1);
    // An entry without a name, or with the priority left at -1, is skipped without failing the
    // read.
    if (data.IsValid()) materials.push_back(std::move(data));
  }
  return true;
}

bool PUSettingAnalysis::analysisFromJson(const rapidjson::Value& /*value*/) { return true; }

}  // namespace Effect
