/*
 * Turns a flat script array into name and colour lookups: ReadStuffName loads the table and sets
 * the count, and both getters check their index against that count.
 */
#include "OldMenu/MenuStaffrollData.h"

#include "App/MainFile.h"
#include "Script/ConstRes.h"

namespace {
constexpr int kArchive = 3;
constexpr const char* kArray = "StaffName";
}  // namespace

MenuStaffrollData::MenuStaffrollData() : m_table(std::make_unique<Vop::ConstRes>()) {}
MenuStaffrollData::~MenuStaffrollData() = default;

void MenuStaffrollData::ReadStuffNameFile() {
  Main::FileRPtr file = Main::FileReadSync(u"rom:/data/Menu/staffName.nut", nullptr, 128, 0, 0, kArchive);
  if (file && file->State() == Vop::Mobile::FileR::kFinished && file->Buf() != nullptr) {
    // The buffer is parsed before the file goes to FileDestroy.
    ReadStuffName(file->Buf(), file->BufSize());
  }
  if (file) Main::FileDestroy(file);
}

bool MenuStaffrollData::ReadStuffName(const void* bytes, std::size_t size) {
  // Zeroed first, so after a failed load no index passes the getters' checks.
  m_count = 0;
  if (bytes == nullptr || !m_table->Load(bytes, size)) return false;
  const int elements = m_table->SizeOfArray(kArray);
  // Name i uses elements 2i and 2i + 1. An unpaired last element is dropped: 7 elements give 3
  // names.
  m_count = elements > 0 ? elements / 2 : 0;
  return true;
}

const char* MenuStaffrollData::GetStaffName(int i) const {
  if (i < 0 || i >= m_count) return "";
  const char* name = m_table->StrFromArray(kArray, 2 * i);
  return name != nullptr ? name : "";
}

int MenuStaffrollData::GetNameColorType(int i) const {
  return i >= 0 && i < m_count ? m_table->IntFromArray(kArray, 2 * i + 1) : 0;
}
