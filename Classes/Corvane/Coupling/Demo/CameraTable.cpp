/*
 * Picks the camera placement for one monster of the demo: a resource name from its kind and a
 * shift from a script table. The object reads the script once while it is built, keeps the four
 * offsets of the kind and returns the one for the monster's size class. A missing or damaged
 * script is reported and leaves all offsets at zero, so the demo can go on.
 */
#include "Corvane/Coupling/Demo/CameraTable.h"

#include <string>

#include "App/MainFile.h"
#include "Base/DataFileReport.h"
#include "BattleView/BattleCameraResID.h"
#include "GameData/EnmyKind.h"
#include "GameData/ParamFile.h"
#include "Script/ConstRes.h"

namespace Corvane {
namespace Coupling {
namespace Demo {

namespace {

constexpr char16_t kScriptPath[] = u"rom:/data/Menu/coupling_camera.nut";
constexpr const char* kArrayName = "camera_offset_table";

// A row is 13 integers, the kind and then x, y, z for four size classes. Row 1, class 2 starts at
// 14 + 6 = 20 and reads 20, 21 and 22.
void readRow(const Vop::ConstRes& table, int row, CameraTable::Offsets& out) {
  const int base = row * CameraTable::kRowSize + 1;
  for (int c = 0; c < CameraTable::kClassNum; ++c) {
    const int i = base + c * 3;
    out[static_cast<std::size_t>(c)] = Vop::Mobile::Vector3(static_cast<float>(table.IntFromArray(kArrayName, i)),
                                                            static_cast<float>(table.IntFromArray(kArrayName, i + 1)),
                                                            static_cast<float>(table.IntFromArray(kArrayName, i + 2)));
  }
}

constexpr const char* kScriptName = "Menu/coupling_camera.nut";

// A table cut short or damaged is said once; its camera stays at no offset.
bool holdsTable(const void* text, std::size_t size) {
  if (!Vop::CheckScriptDefines(kScriptName, text, size)) return false;
  Vop::ConstRes table;
  if (table.Load(text, size) && table.SizeOfArray(kArrayName) >= CameraTable::kRowSize) return true;
  Vop::ReportDataFile(kScriptName, std::string("is no camera table (no ") + kArrayName + "; cut short or damaged)");
  return false;
}

class CouplingCameraTable final : public CameraTable {
public:
  // feat and custom are kept as pointers and used again by resourceName, so they must outlive this
  // object.
  CouplingCameraTable(unsigned int kind, const OPTIONAL_FEAT* feat, const CUSTOMMONSTER_PARAM* custom)
      : m_kind(kind), m_feat(feat), m_custom(custom) {
    const int size = SynGame_GetMonsterDataSize(static_cast<int>(kind), feat);
    // A size outside 0-3 falls back to class 0, which keeps the index in offset() in range.
    m_sizeClass = size >= 0 && size < kClassNum ? size : 0;
    Main::FileRPtr file = ParamFile::ReadWhole(kScriptPath);
    if (const unsigned char* bytes = ParamFile::Bytes(file.get())) {
      if (holdsTable(bytes, file->BufSize())) m_offsets = offsetsFromScript(bytes, file->BufSize(), kind);
    } else {
      Vop::ReportDataFile(kScriptName, Vop::WhyUnread(kScriptName) + " (the demo's camera stays at no offset)");
    }
    Main::FileDestroy(file);
  }

  std::string resourceName() const override {
    return BattleCameraResID::ResName(BattleCameraResID::KindToResId(static_cast<int>(m_kind), m_feat, m_custom));
  }
  Vop::Mobile::Vector3 offset() const override { return m_offsets[static_cast<std::size_t>(m_sizeClass)]; }

private:
  unsigned int m_kind;
  const OPTIONAL_FEAT* m_feat;
  const CUSTOMMONSTER_PARAM* m_custom;
  int m_sizeClass = 0;
  Offsets m_offsets{};
};

}  // namespace

CameraTable::Offsets CameraTable::offsetsFromScript(const void* text, std::size_t size, unsigned int kind) {
  Offsets out{};
  if (text == nullptr || size == 0) return out;
  Vop::ConstRes table;
  if (!table.Load(text, size)) return out;
  const int count = table.SizeOfArray(kArrayName);
  if (count < kRowSize) return out;
  // The default row is read first, so a kind without a row of its own still has offsets; the first
  // cell of row 0 is not looked at.
  readRow(table, 0, out);
  // The division drops a row cut short: 30 integers give two rows.
  const int rows = count / kRowSize;
  for (int row = 1; row < rows; ++row) {
    if (table.IntFromArray(kArrayName, row * kRowSize) == static_cast<int>(kind)) {
      readRow(table, row, out);
      break;
    }
  }
  return out;
}

std::unique_ptr<CameraTable> CameraTable::Create(unsigned int kind, const OPTIONAL_FEAT* feat,
                                                 const CUSTOMMONSTER_PARAM* custom) {
  return std::make_unique<CouplingCameraTable>(kind, feat, custom);
}

}  // namespace Demo
}  // namespace Coupling
}  // namespace Corvane
