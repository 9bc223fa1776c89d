/*
 * Keeps a private copy of one party record, so that edits reach the game only through apply. set
 * loads the copy and decides whether it is valid; the editing calls change the copy alone, and
 * apply hands it back under the index it came from.
 */
#include "Corvane/Farm/Menu/FavoritePartySet.h"

#include <algorithm>
#include <cstring>

#include "Corvane/Farm/Menu/Favorite.h"
#include "GameData/SynGameParty.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace {

class FavoritePartySetImpl final : public FavoritePartySet {
public:
  bool isValid() const override { return m_valid; }

  void set(int index) override {
    // Cleared first, so that every early return leaves the favourite invalid and a later apply
    // writes nothing. The copy still holds the former record's data then.
    m_valid = false;
    m_index = index;
    if (index < 0 || index >= Favorite::kPartySetNum) return;
    const PARTYSET_RECORD* record = SynGame_GetPartySetRecord(static_cast<unsigned char>(index));
    if (record == nullptr) return;
    m_record = *record;
    m_valid = true;
  }

  void clearPartyUid() override { std::fill(std::begin(m_record.party), std::end(m_record.party), 0u); }

  void setPartyUid(int place, unsigned int uid) override {
    if (place >= 0 && place < 4) m_record.party[place] = uid;
  }

  // The field is cleared first: a shorter new name keeps nothing of an earlier, longer one.
  void setPartyName(const std::vector<unsigned char>& name) override {
    std::memset(m_record.name, 0, sizeof(m_record.name));
    // A name of 40 bytes is cut to 36 and fills the field with no terminator.
    std::memcpy(m_record.name, name.data(), std::min(name.size(), sizeof(m_record.name)));
  }

  void apply() override {
    if (m_valid) SynGame_SetPartySetRecord(static_cast<unsigned char>(m_index), &m_record);
  }

  const PARTYSET_RECORD& data() const override { return m_record; }
  int index() const override { return m_index; }
  bool isDontSave() const override { return m_dontSave; }
  void onDontSave() override { m_dontSave = true; }

private:
  bool m_valid = false;
  int m_index = 0;
  PARTYSET_RECORD m_record{};
  // set does not reset this mark; once made, it lasts as long as the object.
  bool m_dontSave = false;
};

}  // namespace

std::unique_ptr<FavoritePartySet> FavoritePartySet::create() { return std::make_unique<FavoritePartySetImpl>(); }

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
