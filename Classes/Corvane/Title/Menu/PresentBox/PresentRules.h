#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameData/OnlineRecords.h"
#include "GameData/SaveData.h"

// The present box of the game record: how downloaded presents merge into its 128 slots, what
// the list shows, and how receive-all hands them to the player.
namespace Corvane::Title::Menu::Presents {

using Box = GAMEDATA::NETWORK_PRESENT_BOX;

// One downloaded present with the service's id.
struct Download {
  std::string id;
  NetworkPresent present;
};

constexpr uint32_t kMaxCount = 999;

// Merges the downloads in order and answers the ids to report as received. Identical presents
// (item, heading and text) share a slot, counts stop at 999; a new one goes into the last empty
// slot; an owned outfit is reported, not stored. One that finds no slot, or whose item is outside
// the item table or whose count is not positive, is neither stored nor reported.
std::vector<std::string> mergePresents(Box& box, const std::vector<Download>& downloads);

// The list row type of a slot: 3 above 998, else 2.
int rowType(const NetworkPresent& present);

// Receive all: each non-empty slot in order to the player, as far as there is room. Answers
// whether the equipment stock was full (the rest stays in the slot).
bool receiveAll(Box& box);

// The online service as the present updater needs it here (the online client stands in).
class PresentService {
public:
  virtual ~PresentService() = default;
  // Tells the service which presents were taken; done(error) later, on the main thread.
  virtual void notifyReceivedPresent(const std::vector<std::string>& ids, std::function<void(bool error)> done) = 0;
};

// The updater's store step: the box is kept aside, the downloads merged and reported; an error
// of the report puts the box back unsaved, else the game is saved.
class PresentStore {
public:
  PresentStore(PresentService& service, std::function<int()> save);
  ~PresentStore();
  PresentStore(const PresentStore&) = delete;
  PresentStore& operator=(const PresentStore&) = delete;

  void start(const std::vector<Download>& downloads);
  bool isEnd() const;
  bool hadError() const;

private:
  struct Shared;
  PresentService& m_service;
  std::shared_ptr<Shared> m_shared;
};

}  // namespace Corvane::Title::Menu::Presents
