/*
 * Loads a script of walk speeds and sizes for the NPCs and hands out one pair per NPC number. The
 * reader fetches the whole text and passes it to the loader, which replaces the current table only
 * after the new one has loaded and shown its array. A number outside the range, or a table not yet
 * loaded, gets the default setting.
 */
#include "Tarno/Field/FieldNpcData.h"

#include <string>
#include <vector>

#include "App/MainFile.h"
#include "Base/DataFileReport.h"
#include "Script/ConstRes.h"

FieldNpcData::FieldNpcData() : m_table(std::make_unique<Vop::ConstRes>()) {}

FieldNpcData::~FieldNpcData() = default;

void FieldNpcData::ReadNpcParamFile() {
  const std::string path(kPath);
  const std::u16string wide(path.begin(), path.end());
  const std::vector<unsigned char> text = Main::FileReadWhole(wide.c_str(), 3);
  if (text.empty()) {
    Vop::ReportDataFile(kPath, Vop::WhyUnread(kPath));
    return;
  }
  std::string error;
  if (!Load(text.data(), text.size(), &error)) Vop::ReportDataFile(kPath, "is no NPC parameter script (" + error + ")");
}

bool FieldNpcData::Load(const void* text, std::size_t size, std::string* error) {
  // A refused text leaves no half-loaded table behind.
  auto table = std::make_unique<Vop::ConstRes>();
  if (text == nullptr || size == 0 || !table->Load(text, size)) {
    if (error != nullptr) *error = "the text does not load";
    return false;
  }
  if (table->SizeOfArray(kArray) <= 0) {
    if (error != nullptr) *error = std::string("no array \"") + kArray + "\"";
    return false;
  }
  m_table = std::move(table);
  return true;
}

bool FieldNpcData::IsLoaded() const { return m_table->IsLoaded(); }

FieldNpcData::Setting FieldNpcData::GetNpcSettingParam(int npcNo) const {
  Setting s;
  if (npcNo < 0 || npcNo > kLastNpcNo || !m_table->IsLoaded()) return s;
  // The array is flat, two values to an NPC: number 3 has its speed at index 6 and its size at
  // index 7.
  s.walkSpeed = m_table->FloatFromArray(kArray, 2 * npcNo);
  s.size = m_table->FloatFromArray(kArray, 2 * npcNo + 1);
  return s;
}
