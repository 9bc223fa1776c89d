#pragma once

struct PROFILE_ENTRY;
namespace Corvane {
namespace ChangeCode {
struct DummyFigStoreData;
}
}  // namespace Corvane

namespace Profile {
namespace Name {

// The entry's player name as 16-bit text: at most count units, then a 0 unit (out holds
// count + 1 units). The figure record and the flag are not used. Null out does nothing.
void GetNameOfPlayerOrFigure(char16_t* out, unsigned count, const PROFILE_ENTRY& profile,
                             const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag);
// The same as 8-bit text: at most count bytes of the 52-byte name field, then a 0 byte.
void GetNameOfPlayerOrFigure(signed char* out, unsigned count, const PROFILE_ENTRY& profile,
                             const Corvane::ChangeCode::DummyFigStoreData& figure, bool flag);

}  // namespace Name
}  // namespace Profile
