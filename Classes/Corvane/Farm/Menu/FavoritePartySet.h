#pragma once

#include <memory>
#include <vector>

#include "GameData/SaveData.h"

namespace Corvane {
namespace Farm {
namespace Menu {

// The favourite being edited: a working copy of one of the ten records, written back by apply.
class FavoritePartySet {
public:
  static std::unique_ptr<FavoritePartySet> create();
  virtual ~FavoritePartySet() = default;

  virtual bool isValid() const = 0;
  // An index outside 0-9 leaves the favourite invalid.
  virtual void set(int index) = 0;
  virtual void clearPartyUid() = 0;
  // Places outside 0-3 are ignored.
  virtual void setPartyUid(int place, unsigned int uid) = 0;
  // At most the 36 bytes of the name field; the rest of the field is cleared.
  virtual void setPartyName(const std::vector<unsigned char>& name) = 0;
  // Writes nothing unless set.
  virtual void apply() = 0;
  virtual const PARTYSET_RECORD& data() const = 0;
  virtual int index() const = 0;
  virtual bool isDontSave() const = 0;
  virtual void onDontSave() = 0;

protected:
  FavoritePartySet() = default;
};

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
