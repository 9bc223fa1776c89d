/*
 * Compiles the pane table once, keeps its serialized bytes in a cache shared by the process, and
 * lets each object unpack the arrays it wants into its own rows. The constructor takes a hold on
 * the cache through ReadData and the destructor gives it back; the bytes are freed when the last
 * hold goes. ArrayLoad therefore needs a successful read before it can add rows.
 */
#include "Tarno/Field/FieldPane.h"

#include <cstring>

#include "App/MainFile.h"
#include "Base/DataFileReport.h"
#include "GameData/ParamFile.h"
#include "Script/ConstRes.h"

int32_t FieldPane::mReadCounter = 0;

namespace {

constexpr char16_t kPath[] = u"rom:/data/Field/Table/pane.nut";
constexpr const char* kFile = "Field/Table/pane.nut";
constexpr std::size_t kReservedRows = 100;

// A static inside the function is built on first use, so a FieldPane made during static
// initialization still finds a constructed vector.
std::vector<unsigned char>& cache() {
  static std::vector<unsigned char> bytes;
  return bytes;
}

int32_t g_compiles = 0;

}  // namespace

FieldPane::FieldPane() {
  m_rows.reserve(kReservedRows);
  ReadData();
}

FieldPane::~FieldPane() { ReleaseData(); }

int32_t FieldPane::CompileCount() { return g_compiles; }

bool FieldPane::ReadData() {
  // A filled cache means the table is compiled already, so another user only raises the count.
  if (!cache().empty()) {
    ++mReadCounter;
    return true;
  }
  Main::FileRPtr file = ParamFile::ReadWhole(kPath);
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  bool ok = false;
  if (bytes == nullptr) Vop::ReportDataFile(kFile, Vop::WhyUnread(kFile));
  if (bytes != nullptr) {
    Vop::ConstRes table;
    // Counted before the load, so an attempt that fails to compile is included.
    ++g_compiles;
    const bool loaded = table.Load(bytes, file->BufSize());
    if (!loaded) Vop::ReportDataFile(kFile, "is no script table (it does not compile; cut short or damaged)");
    if (loaded && Vop::CheckScriptDefines(kFile, bytes, file->BufSize())) {
      const int size = table.CalcSerializedSize();
      if (size > 0) {
        std::vector<unsigned char> out(static_cast<std::size_t>(size));
        if (table.Serialize(out.data(), out.size())) {
          // The cache is filled only after every check has passed, so a non-empty cache can be
          // taken as a usable table.
          cache() = std::move(out);
          mReadCounter = 1;
          ok = true;
        }
      }
    }
  }
  // The serialized copy does not depend on the file, which is released on success and failure
  // alike.
  Main::FileDestroy(file);
  return ok;
}

void FieldPane::ReleaseData() {
  // After a failed read there may be no hold to give back; returning here keeps the count from
  // going negative.
  if (mReadCounter <= 0) return;
  if (--mReadCounter == 0) {
    cache().clear();
    // clear() alone would keep the capacity, so the memory is handed back separately.
    cache().shrink_to_fit();
  }
}

bool FieldPane::ArrayLoad(const char* name) {
  if (cache().empty() || name == nullptr) return true;
  Vop::ConstRes table;
  if (!table.Deserialize(cache().data(), cache().size())) return true;
  const int values = table.SizeOfArray(name);
  // With 30 values, rows start at 0 and 13; a third would need 39 values, so the last four are
  // left.
  for (int base = 0; base + kRowValues <= values; base += kRowValues) {
    FlgInfo row;
    const char* paneName = table.StrFromArray(name, base);
    // Names longer than the record keep their first 19 characters.
    std::strncpy(row.name, paneName != nullptr ? paneName : "", kNameSize - 1);
    // strncpy writes no terminator when the source fills the space, so the last byte is set by
    // hand.
    row.name[kNameSize - 1] = '\0';
    row.bitFlg1 = table.IntFromArray(name, base + 1);
    row.bitFlg1Clear = table.BoolFromArray(name, base + 2);
    row.bitFlg2 = table.IntFromArray(name, base + 3);
    row.bitFlg2Clear = table.BoolFromArray(name, base + 4);
    row.bitFlg3 = table.IntFromArray(name, base + 5);
    row.bitFlg3Clear = table.BoolFromArray(name, base + 6);
    row.numFlg1 = table.IntFromArray(name, base + 7);
    row.numFlg1Min = table.IntFromArray(name, base + 8);
    row.numFlg2 = table.IntFromArray(name, base + 9);
    row.numFlg2Min = table.IntFromArray(name, base + 10);
    row.numFlg3 = table.IntFromArray(name, base + 11);
    row.numFlg3Min = table.IntFromArray(name, base + 12);
    m_rows.push_back(row);
  }
  return true;
}

const FieldPane::FlgInfo& FieldPane::GetFlgInfo(int i) const {
  // The reference to a row lasts only until the rows grow or are cleared.
  if (i < 0 || i >= GetFlgInfoSize()) return m_default;
  return m_rows[static_cast<std::size_t>(i)];
}
