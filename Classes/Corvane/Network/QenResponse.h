#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Network/Qen.h"

// Readers of the online service's response fields and makers of its request lines. A reader
// takes the field's bytes as they arrived (any length, any content), writes only into its
// output, and never throws: a reply that cannot be read ends as the request's rules say.
namespace Corvane {
namespace Network {
namespace QenResponse {

using Bytes = std::vector<int8_t>;

// The bytes up to the first zero byte.
std::string text(const Bytes& bytes);
// Copies at most size - 1 bytes of text into a field of size bytes, the rest zero.
void copyText(char* field, std::size_t size, const std::string& text);

// One serialized unsigned 64-bit value ("Time", "Ranking-Time", "Entry-Count").
std::optional<uint64_t> serializedU64(const Bytes& bytes);

// "Config" row 0; reading stops at the first cell that cannot be read.
void config(const Bytes& bytes, Qen::Config& out);
// "Marriage-Meeting-Data": up to five rows; a row that cannot be read clears its entry.
void marriageMeeting(const Bytes& bytes, NetworkMarriageMeetingMonsters& out);
// "Shop-Data": column 0 of each row; rows that cannot be read are skipped.
void shop(const Bytes& bytes, std::vector<unsigned int>& out);
// "Ranking-Time" and "Ranking-Result".
void ranking(const Bytes& time, const Bytes& result, Qen::Ranking& out);
void presentConditions(const Bytes& bytes, std::vector<Qen::PresentCondition>& out);
// "Item-Id", "Count", "Title" and "Body" of one present.
void present(const Bytes& itemId, const Bytes& count, const Bytes& title, const Bytes& body, NetworkPresent& out);
// "Notice": reading stops at the first row that cannot be read.
void notices(const Bytes& bytes, std::vector<Qen::Notice>& out);

// A serialized list of profiles ("Player-Data"), appended; a profile that fails the check of
// outside records is dropped. False when the list could not be read to its end.
bool profiles(const Bytes& bytes, std::vector<Qen::Profile>& out);
// One serialized profile ("Data"); false (out unchanged) when it cannot be read or fails the check.
bool profile(const Bytes& bytes, Qen::Profile& out);
// "Npc-Data": official masters, appended, with the battle marks cleared and the figure mapped.
bool officialNpcs(const Bytes& bytes, std::vector<Qen::OfficialNpc>& out);
// The figure an official master shows for the service's avatar id.
uint16_t officialNpcAvatar(uint16_t avatarId);
// "Entry-Count" into the first official master, capped at 65535.
void entryCount(const Bytes& bytes, std::vector<Qen::OfficialNpc>& npcs);

// "Matching-Id" row 0; an answer that cannot be read leaves what was read.
void matchingId(const Bytes& bytes, Qen::MatchingId& out);
// "Message-Id", appended; false at the first row that cannot be read.
bool messageIds(const Bytes& bytes, std::vector<Qen::MessageId>& out);
// A text of the document store's listeners: row 0 holds a message id (or a matching id) and its
// stamp. Nothing when the row cannot be read, the id holds no '-' or the stamp is no number.
std::optional<Qen::MessageId> listenedMessageId(const std::string& text);
std::optional<Qen::MatchingId> listenedMatchingId(const std::string& text);
// "Stage-Point" and "Change-Point": both or none.
void resultPoints(const Bytes& stage, const Bytes& change, Qen::RecordResultResponse& out);

// Request lines.
std::string partyRankLines(const std::vector<Qen::OnlineForeignMasterRequest>& requests);
std::string npcFlagLines(const OnlineForeignMaster::Data::Record& record);
std::string scenarioFlagLine(int eventFlag0);
std::string presentIdList(const std::vector<std::string>& ids);
// The longest text the service sends for one field; a longer field is cut to it.
constexpr std::size_t kMaxFieldBytes = 1 << 20;

}  // namespace QenResponse
}  // namespace Network
}  // namespace Corvane
