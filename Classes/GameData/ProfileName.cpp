/*
 * Copies the player name of a profile entry into a caller's buffer, as 16-bit or 8-bit text. Both
 * overloads read the fixed-size name field through FieldText::View, then hand the result to a
 * bounded copy.
 */
#include "GameData/ProfileName.h"

#include <string>
#include <string_view>

#include "GameData/FieldText.h"
#include "GameData/ProfileData.h"
#include "Text/Utf16String.h"

namespace Profile {
namespace Name {

void GetNameOfPlayerOrFigure(char16_t* out, unsigned count, const PROFILE_ENTRY& profile,
                             const Corvane::ChangeCode::DummyFigStoreData& /*figure*/, bool /*flag*/) {
  if (out == nullptr) return;
  const std::u16string name = Corvane::Utility::String::toUtf16(std::string(FieldText::View(profile.pname_c8)));
  // Takes the count without the ending 0, so a count of 12 needs a buffer of 13 units.
  Corvane::Utility::String::su16cpy(out, count, name.c_str());
}

void GetNameOfPlayerOrFigure(signed char* out, unsigned count, const PROFILE_ENTRY& profile,
                             const Corvane::ChangeCode::DummyFigStoreData& /*figure*/, bool /*flag*/) {
  if (out == nullptr) return;
  const std::string_view name = FieldText::View(profile.pname_c8);
  // This copy takes the full buffer size, hence the + 1. The name's length is passed too, because
  // a string_view carries no promise of a 0 at its end.
  Corvane::Utility::String::char8cpy(reinterpret_cast<char*>(out), static_cast<std::size_t>(count) + 1, name.data(),
                                     name.size());
}

}  // namespace Name
}  // namespace Profile
