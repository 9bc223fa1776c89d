/*
 * Registers the player's sign-in, achievement and saved-game handlers with the service. They keep
 * no state of their own: what lasts is in context.store under context.friendCode. A handler
 * returns an error name, or an empty string once it has succeeded, and puts its reply in the out
 * fields. Those that write check their input first, then the disk, then call the store, so
 * malformed input is refused as invalid even when the disk is full.
 */
#include "services/GamesServices.h"

#include <string>

namespace services {

namespace {

// Null means the field is missing, as opposed to present and empty. The pointer leads into the map
// itself, so it must not outlive the request's fields.
const std::string* field(const Fields& in, const char* name) {
  auto it = in.find(name);
  return it == in.end() ? nullptr : &it->second;
}

// Takes field()'s result as it comes, null included; names of 1 to 256 bytes pass.
bool validName(const std::string* name) { return name != nullptr && !name->empty() && name->size() <= 256; }

}  // namespace

void addGamesServices(Service& service) {
  service.addCustomRequest("games/signin", [](const Fields&, Fields& out, RequestContext&) {
    out["Signed-In"] = "1";
    return std::string();
  });
  service.addCustomRequest("games/achievement/unlock", [](const Fields& in, Fields&, RequestContext& context) {
    const std::string* id = field(in, "Id");
    if (id == nullptr || id->empty() || id->size() > kMaxAchievementId) {
      return std::string(ErrorName::kInvalidData);
    }
    if (context.diskFull) return std::string(ErrorName::kMaintenanceMode);
    if (!context.store.unlockAchievement(context.friendCode, *id, kMaxAchievementsPerAccount)) {
      return std::string(ErrorName::kInvalidData);
    }
    return std::string();
  });
  service.addCustomRequest("games/achievement/list", [](const Fields&, Fields& out, RequestContext& context) {
    // One id a line: ids are the platform's letters and digits.
    std::string ids;
    // Each id is followed by a newline, the last one too: A and B give "A\nB\n", and an account
    // without achievements gives an empty field.
    for (const std::string& id : context.store.achievements(context.friendCode)) {
      ids += id + "\n";
    }
    out["Ids"] = ids;
    return std::string();
  });
  service.addCustomRequest("games/savedata/read", [](const Fields& in, Fields& out, RequestContext& context) {
    const std::string* name = field(in, "Name");
    if (!validName(name)) {
      return std::string(ErrorName::kInvalidData);
    }
    auto data = context.store.savedGame(context.friendCode, *name);
    // A name that is well formed but not stored gets an error of its own, so the caller can tell
    // it from a bad name.
    if (!data) {
      return std::string(ErrorName::kFileNotExist);
    }
    out["Data"] = *data;
    return std::string();
  });
  service.addCustomRequest("games/savedata/write", [](const Fields& in, Fields&, RequestContext& context) {
    const std::string* name = field(in, "Name");
    const std::string* description = field(in, "Description");
    const std::string* data = field(in, "Data");
    const std::string* cover = field(in, "Cover");
    // Description and cover must be present but may be empty. Sizes at the bound pass: 2u << 20 is
    // 2,097,152 bytes, for data and cover separately.
    if (!validName(name) || description == nullptr || description->size() > 256 || data == nullptr ||
        data->size() > kMaxSavedGameBytes || cover == nullptr || cover->size() > kMaxSavedGameBytes) {
      return std::string(ErrorName::kInvalidData);
    }
    if (context.diskFull) return std::string(ErrorName::kMaintenanceMode);
    // The account's limits go to the store with the data; its false is answered like malformed
    // input.
    if (!context.store.putSavedGame(context.friendCode, *name, *description, *data, *cover, kMaxSavedGamesPerAccount,
                                    kMaxSavedGameBytesPerAccount)) {
      return std::string(ErrorName::kInvalidData);
    }
    return std::string();
  });
}

}  // namespace services
