/*
 * Keeps the audio kit's state in memory and answers its C calls from it, timing playbacks by the
 * engine's clock without mixing samples. One Kit owns the pools, sheets and players, and a handle
 * is the address of such an object. The order is a library context, then a configuration, then cue
 * sheets; a player takes a cue with SetCueId, starts it held with Prepare and runs once Resume or
 * Pause off lifts the hold. Calls pass through record, which logs them and answers whether they
 * may go on. Played time moves on only in refresh, so status and time queries run it first.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "sound/KitFormats.h"
#include "sound/KitLog.h"
#include "sound/cri_atom_ex.h"
#include "sound/cri_atom_plugin.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/platform/DataFileReport.h"
#include "tovix2d/platform/FileUtils.h"

struct CriAtomExAcbObj {
  std::string sheet;  // the file's stem
  crikit::AcbData data;
};

struct CriAtomExVoicePoolObj {
  CriAtomExStandardVoicePoolConfig config;
};

namespace {

using crikit::Call;

// Microseconds rather than the milliseconds callers see: time is added up piece by piece at every
// refresh, and rounding each piece would lose a little each time.
std::int64_t nowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(tovix2d::Clock::now().time_since_epoch()).count();
}

// One playback per player: a new start cuts the one before.
struct Playback {
  CriAtomExPlaybackId id = CRIATOMEX_INVALID_PLAYBACK_ID;
  const CriAtomExAcbObj* acb = nullptr;
  std::uint16_t cue = 0;
  std::int64_t length_us = 0;
  bool loops = false;
  // A new playback starts held. The two holds are independent, and time runs only when neither is
  // set and the kit is not in the background.
  bool held_prepare = true;
  bool held_pause = false;
  bool ended = false;
  // Time banked up to the last refresh. The stretch since running_since is not in it yet, and that
  // field counts only while running is true.
  std::int64_t played_us = 0;
  std::int64_t running_since = 0;
  bool running = false;
  // Copies of the player's settings as last applied. Setters change the player's own values, which
  // reach these at Prepare or UpdateAll.
  float volume = 1.0f, pitch = 0.0f, pan = 0.0f;
  // The configuration category of the cue, whose volume scales the player's.
  std::uint8_t category = crikit::kNoCategory;
};

}  // namespace

struct CriAtomExPlayerObj {
  int serial = 0;
  CriAtomExPlayerConfig config{};
  // The sheet and cue for the next Prepare, not what plays now, which is in pb. The pointer does
  // not own the sheet; dropSheet clears it before the sheet is freed.
  const CriAtomExAcbObj* acb = nullptr;
  CriAtomExCueId cue = -1;
  float volume = 1.0f, pitch = 0.0f, pan = 0.0f;
  bool has_playback = false;
  // Set when Prepare finds no cue, and cleared by stopPlayback, so it lasts until the next Prepare
  // or Stop, or until the sheet of a current playback is dropped.
  bool error = false;
  Playback pb;
};

namespace {

struct Kit {
  bool up = false;
  bool background = false;
  bool logging = true;
  bool has_acf = false;
  crikit::AcfData acf;
  // The objects sit behind unique_ptr so that their addresses, handed out as handles, stay the
  // same when these vectors grow or shrink.
  std::vector<std::unique_ptr<CriAtomExVoicePoolObj>> pools;
  std::vector<std::unique_ptr<CriAtomExAcbObj>> acbs;
  std::vector<std::unique_ptr<CriAtomExPlayerObj>> players;
  std::map<std::uint32_t, float> category_volumes;
  std::vector<Call> log;
  // Both counters carry on when a library context is destroyed, so numbers in a kept log do not
  // start over.
  CriAtomExPlaybackId next_playback = 1;
  int next_serial = 1;
};

// Never destroyed: players of sound sets that outlive static destruction still call in.
constexpr std::size_t kLogLimit = 1 << 18;

// Built on the first call. The context's destructor resets the object in place, so references to
// it stay valid.
Kit& kit() {
  static Kit* const s_kit = new Kit();
  return *s_kit;
}

std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Without the kit's mixer the stand-in scales a cue by its category's volume itself.
float effectiveVolume(const Playback& pb) {
  if (pb.category == crikit::kNoCategory) return pb.volume;
  // Looked up with find, so that asking adds no entry; a category without a set volume leaves the
  // cue's as it is. With 0.5 on the playback and 0.4 on the category the result is 0.2.
  const auto it = kit().category_volumes.find(pb.category);
  return it != kit().category_volumes.end() ? pb.volume * it->second : pb.volume;
}

// Records a call; answers whether it may go on (an error refuses it).
bool record(const char* fn, const CriAtomExPlayerObj* player, std::string args, std::string error = {}) {
  Kit& k = kit();
  // Turning the log off skips only the entry. The answer still depends on the error, so calls are
  // refused just the same.
  if (k.logging) {
    // A long run keeps the newer half rather than growing without end.
    if (k.log.size() >= kLogLimit) k.log.erase(k.log.begin(), k.log.begin() + kLogLimit / 2);
    // The log stores fn as a bare pointer, so it must outlive the log; callers pass string
    // literals. The error is copied, not moved, because the return below still reads it.
    k.log.push_back({fn, player != nullptr ? player->serial : 0, std::move(args), error});
  }
  return error.empty();
}

// Only compares the handle with the live players and does not read through it, so a handle that is
// not among them gives nullptr.
CriAtomExPlayerObj* livePlayer(CriAtomExPlayerHn hn) {
  for (auto& p : kit().players) {
    if (p.get() == hn) return p.get();
  }
  return nullptr;
}

bool liveAcb(const CriAtomExAcbObj* acb) {
  for (auto& a : kit().acbs) {
    if (a.get() == acb) return true;
  }
  return false;
}

// Brings the played time up to now and takes the holds into account from now on.
void refresh(Playback& pb, std::int64_t now) {
  // An ended playback stays ended, and lifting a hold does not revive it; only a new Prepare
  // starts again.
  if (pb.ended) return;
  // Uses the running flag from the last refresh, so the stretch just past is judged by the holds
  // that were in force then. A clock that steps back adds nothing.
  if (pb.running) pb.played_us += std::max<std::int64_t>(0, now - pb.running_since);
  // With a length of 2000000, 1900000 played and 200000 more since running_since, the sum of
  // 2100000 is cut to the length and the playback ends. A looping cue skips this, and its time
  // grows across passes.
  if (!pb.loops && pb.played_us >= pb.length_us) {
    pb.played_us = pb.length_us;
    pb.ended = true;
    pb.running = false;
    return;
  }
  pb.running = !pb.held_prepare && !pb.held_pause && !kit().background;
  pb.running_since = now;
}

void refreshAll() {
  const std::int64_t now = nowMicros();
  for (auto& p : kit().players) {
    if (p->has_playback) refresh(p->pb, now);
  }
}

CriAtomExPlayerStatus statusOf(CriAtomExPlayerObj& p) {
  // Checked first because a failed Prepare leaves no playback, which would otherwise read as STOP.
  if (p.error) return CRIATOMEXPLAYER_STATUS_ERROR;
  if (!p.has_playback) return CRIATOMEXPLAYER_STATUS_STOP;
  refresh(p.pb, nowMicros());
  if (p.pb.ended) return CRIATOMEXPLAYER_STATUS_PLAYEND;
  // Only the prepare hold shows in the status: a paused playback that has been released from it
  // still reports PLAYING.
  return p.pb.held_prepare ? CRIATOMEXPLAYER_STATUS_PREP : CRIATOMEXPLAYER_STATUS_PLAYING;
}

// Clears the error and the playback but leaves the player's cue, sheet and settings, so another
// Prepare can start the same cue.
void stopPlayback(CriAtomExPlayerObj& p) {
  p.has_playback = false;
  p.error = false;
  p.pb = Playback();
}

// An empty result is the only sign of failure callers get, so they treat an empty file like one
// that could not be read.
std::vector<std::uint8_t> readAll(const std::string& path) {
  const tovix2d::Data data = tovix2d::FileUtils::readWholeFile(path);
  return std::vector<std::uint8_t>(data.getBytes(), data.getBytes() + data.getSize());
}

// A file of the kit's that it cannot use: the call is refused and the file said once on the
// native log, so one bad sheet is one line however often it is asked for.
bool refuseFile(const char* fn, const std::string& args, const std::string& path, const std::string& why) {
  tovix2d::reportDataFile("crikit", path, why);
  // The reason must not be empty: record would then take the call as allowed and this would answer
  // true.
  return record(fn, nullptr, args, why);
}

std::string text(const char* s) { return s != nullptr ? std::string("\"") + s + "\"" : "null"; }

// Stops what plays from a sheet and forgets it as the cue of any player.
void dropSheet(const CriAtomExAcbObj* acb) {
  for (auto& p : kit().players) {
    // A player may play one sheet while another is set for its next start, so the two pointers are
    // checked apart. Run this before the sheet is freed, or players keep a dangling pointer.
    if (p->has_playback && p->pb.acb == acb) stopPlayback(*p);
    if (p->acb == acb) p->acb = nullptr;
  }
}

void setHold(CriAtomExPlayerObj* p, bool prepare, bool pause, bool clearPrepare, bool clearPause) {
  if (p == nullptr || !p->has_playback) return;
  const std::int64_t now = nowMicros();
  // Banks the time played under the old holds. If playing began at 1000000 and pause comes at
  // 1250000, 250000 is added here.
  refresh(p->pb, now);
  if (prepare) p->pb.held_prepare = true;
  if (pause) p->pb.held_pause = true;
  if (clearPrepare) p->pb.held_prepare = false;
  if (clearPause) p->pb.held_pause = false;
  // Works out running again from the new holds. Without it running would stay true after a pause,
  // and time up to the next refresh would count as played. The same now is used, so nothing is
  // added twice.
  refresh(p->pb, now);
}

}  // namespace

extern "C" {

CriBool criAtomEx_RegisterAcfFile(CriFsBinderHn, const char* path, void*, int) {
  Kit& k = kit();
  const std::string args = text(path);
  if (!k.up) return record("criAtomEx_RegisterAcfFile", nullptr, args, "library not initialised");
  // A second configuration is refused rather than replacing the first; unregister that one before.
  if (k.has_acf) return record("criAtomEx_RegisterAcfFile", nullptr, args, "a configuration is registered");
  if (path == nullptr) return record("criAtomEx_RegisterAcfFile", nullptr, args, "no path");
  const std::vector<std::uint8_t> bytes = readAll(path);
  std::string why;
  if (bytes.empty()) return refuseFile("criAtomEx_RegisterAcfFile", args, path, "cannot read the file");
  // readAcf fills k.acf only on success, so a bad file leaves it empty and another can still be
  // registered.
  if (!crikit::readAcf(bytes.data(), bytes.size(), k.acf, &why)) {
    return refuseFile("criAtomEx_RegisterAcfFile", args, path, "bad configuration: " + why);
  }
  k.has_acf = true;
  return record("criAtomEx_RegisterAcfFile", nullptr, args) ? CRI_TRUE : CRI_FALSE;
}

// Sheets already loaded stay and can still be played, since Prepare does not consult the
// configuration; only new loads and category volume changes are refused.
void criAtomEx_UnregisterAcf(void) {
  Kit& k = kit();
  if (!record("criAtomEx_UnregisterAcf", nullptr, {}, k.has_acf ? "" : "no configuration registered")) return;
  k.has_acf = false;
  k.acf = crikit::AcfData();
}

CriAtomExVoicePoolHn criAtomExVoicePool_AllocateStandardVoicePool(const CriAtomExStandardVoicePoolConfig* config,
                                                                  void*, int) {
  Kit& k = kit();
  std::string args = "null";
  if (config != nullptr) {
    const CriAtomExVoicePlayerConfig& pc = config->player_config;
    args = "id " + std::to_string(config->identifier) + " voices " + std::to_string(config->num_voices) +
           " channels " + std::to_string(pc.max_channels) + " rate " + std::to_string(pc.max_sampling_rate) +
           " streaming " + std::to_string(pc.streaming_flag) + " renderer " + std::to_string(pc.sound_renderer_type) +
           " latency " + std::to_string(pc.decode_latency);
  }
  // The null test must come before num_voices is read. An empty string means no error, and the
  // first reason that applies is the one logged.
  const char* error = !k.up ? "library not initialised"
                      : config == nullptr ? "no configuration"
                      : config->num_voices <= 0 ? "no voices"
                                                : "";
  if (!record("criAtomExVoicePool_AllocateStandardVoicePool", nullptr, args, error)) return nullptr;
  // The configuration is copied, so the caller's need not outlive this call. The pool only holds
  // it; players do not draw voices from it.
  k.pools.push_back(std::make_unique<CriAtomExVoicePoolObj>(CriAtomExVoicePoolObj{*config}));
  return k.pools.back().get();
}

void criAtomExVoicePool_FreeAll(void) {
  record("criAtomExVoicePool_FreeAll", nullptr, {});
  // Every pool handle given out before is dead after this.
  kit().pools.clear();
}

CriAtomExAcbHn criAtomExAcb_LoadAcbFile(CriFsBinderHn, const char* acb_path, CriFsBinderHn, const char* awb_path,
                                        void*, int) {
  Kit& k = kit();
  const char* fn = "criAtomExAcb_LoadAcbFile";
  const std::string args = text(acb_path) + " " + text(awb_path);
  // The comma drops record's answer and returns nullptr, so a refusal is logged and returned in
  // one statement.
  if (!k.up) return record(fn, nullptr, args, "library not initialised"), nullptr;
  if (!k.has_acf) return record(fn, nullptr, args, "no configuration registered"), nullptr;
  if (acb_path == nullptr || *acb_path == '\0') return record(fn, nullptr, args, "no cue sheet path"), nullptr;
  const std::vector<std::uint8_t> bytes = readAll(acb_path);
  if (bytes.empty()) return refuseFile(fn, args, acb_path, "cannot read the cue sheet"), nullptr;
  auto acb = std::make_unique<CriAtomExAcbObj>();
  std::string why;
  if (!crikit::readAcb(bytes.data(), bytes.size(), acb->data, &why)) {
    return refuseFile(fn, args, acb_path, "bad cue sheet: " + why), nullptr;
  }
  // One cue in a category the configuration lacks refuses the whole sheet, so categories must be
  // registered before the sheets that use them.
  for (const crikit::CueRecord& cue : acb->data.cues) {
    if (cue.category != crikit::kNoCategory && !k.acf.hasCategory(cue.category)) {
      return refuseFile(fn, args, acb_path, "cue " + std::to_string(cue.cue_id) + " in an unknown category"), nullptr;
    }
  }
  // A bank id of 0 means the sheet needs no wave bank, and the given bank path is then not even
  // read.
  if (acb->data.bank_id != 0) {
    if (awb_path == nullptr || *awb_path == '\0') return record(fn, nullptr, args, "the sheet needs its wave bank"), nullptr;
    const std::vector<std::uint8_t> bank = readAll(awb_path);
    if (bank.empty()) return refuseFile(fn, args, awb_path, "cannot read the wave bank"), nullptr;
    crikit::AwbData awb;
    if (!crikit::readAwb(bank.data(), bank.size(), awb, &why)) {
      return refuseFile(fn, args, awb_path, "bad wave bank: " + why), nullptr;
    }
    // Both readers insist on ascending ids, so comparing position by position compares the whole
    // sets: cues 3, 7, 9 need waves 3, 7, 9. The count is checked first, which keeps the index
    // within both lists.
    bool same = awb.bank_id == acb->data.bank_id && awb.cue_ids.size() == acb->data.cues.size();
    for (std::size_t i = 0; same && i < awb.cue_ids.size(); ++i) same = awb.cue_ids[i] == acb->data.cues[i].cue_id;
    if (!same) return refuseFile(fn, args, awb_path, "the wave bank belongs to another sheet"), nullptr;
  }
  // The name used in the log and in views, without folder or extension: "sound/SE.acb" becomes
  // "SE". The bank's data is not kept once it has matched.
  acb->sheet = std::filesystem::path(acb_path).stem().string();
  record(fn, nullptr, args);
  k.acbs.push_back(std::move(acb));
  return k.acbs.back().get();
}

void criAtomExAcb_Release(CriAtomExAcbHn acb) {
  Kit& k = kit();
  const bool live = liveAcb(acb);
  // The name is read through the handle only when it is live; any other handle logs "?" and is
  // refused.
  if (!record("criAtomExAcb_Release", nullptr, live ? acb->sheet : "?", live ? "" : "unknown cue sheet")) return;
  dropSheet(acb);
  // The liveness check above guarantees a match; erasing end() would be undefined.
  k.acbs.erase(std::find_if(k.acbs.begin(), k.acbs.end(), [acb](const auto& a) { return a.get() == acb; }));
}

void criAtomExAcb_ReleaseAll(void) {
  Kit& k = kit();
  record("criAtomExAcb_ReleaseAll", nullptr, {});
  // Players must let go of every sheet before the clear below frees them.
  for (auto& a : k.acbs) dropSheet(a.get());
  k.acbs.clear();
}

CriAtomExPlayerHn criAtomExPlayer_Create(const CriAtomExPlayerConfig* config, void*, int) {
  Kit& k = kit();
  std::string args = "null";
  if (config != nullptr) {
    args = "allocation " + std::to_string(config->voice_allocation_method) + " path strings " +
           std::to_string(config->max_path_strings) + " path " + std::to_string(config->max_path) + " aisacs " +
           std::to_string(config->max_aisacs) + " time " + std::to_string(config->updates_time) + " synced " +
           std::to_string(config->enable_audio_synced_timer);
  }
  auto player = std::make_unique<CriAtomExPlayerObj>();
  const char* error = !k.up ? "library not initialised" : config == nullptr ? "no configuration" : "";
  // The serial is given before record so that the log entry carries it. A refused creation logs 0
  // and uses up no number.
  if (*error == '\0') player->serial = k.next_serial++;
  if (!record("criAtomExPlayer_Create", player.get(), args, error)) return nullptr;
  player->config = *config;
  k.players.push_back(std::move(player));
  return k.players.back().get();
}

void criAtomExPlayer_Destroy(CriAtomExPlayerHn hn) {
  Kit& k = kit();
  CriAtomExPlayerObj* p = livePlayer(hn);
  if (!record("criAtomExPlayer_Destroy", p, {}, p != nullptr ? "" : "unknown player")) return;
  // Destroying the player drops its playback too, and GetTime then answers -1 for that id.
  k.players.erase(std::find_if(k.players.begin(), k.players.end(), [p](const auto& q) { return q.get() == p; }));
}

void criAtomExPlayer_SetCueId(CriAtomExPlayerHn hn, CriAtomExAcbHn acb, CriAtomExCueId id) {
  CriAtomExPlayerObj* p = livePlayer(hn);
  const bool known = acb != nullptr && liveAcb(acb);
  // Built only for the log: a sheet's name does not fit a short string.
  std::string args;
  if (kit().logging) args = (known ? acb->sheet : acb == nullptr ? "null" : "?") + " " + std::to_string(id);
  if (!record("criAtomExPlayer_SetCueId", p, args, p == nullptr ? "unknown player" : known ? "" : "no cue sheet")) {
    // A refused sheet also clears the one set before, so the next Prepare fails instead of
    // starting the old cue. What is playing goes on.
    if (p != nullptr) p->acb = nullptr;
    return;
  }
  p->acb = acb;
  p->cue = id;
}

CriAtomExPlaybackId criAtomExPlayer_Prepare(CriAtomExPlayerHn hn) {
  Kit& k = kit();
  CriAtomExPlayerObj* p = livePlayer(hn);
  const char* fn = "criAtomExPlayer_Prepare";
  if (p == nullptr) return record(fn, nullptr, {}, "unknown player"), CRIATOMEX_INVALID_PLAYBACK_ID;
  // Runs before the lookup, so a start that fails still cuts the previous playback, and an old
  // error is cleared.
  stopPlayback(*p);
  const crikit::CueRecord* cue = nullptr;
  // The id is signed 32 bits while sheets store 16. Without the range check the cast would turn
  // 65537 into 1 and start the wrong cue.
  if (p->acb != nullptr && liveAcb(p->acb) && p->cue >= 0 && p->cue <= 0xFFFF) {
    cue = p->acb->data.find(static_cast<std::uint16_t>(p->cue));
  }
  if (cue == nullptr) {
    // Must follow stopPlayback, which clears this flag.
    p->error = true;
    record(fn, p, std::to_string(p->cue), p->acb == nullptr ? "no cue sheet" : "no such cue");
    return CRIATOMEX_INVALID_PLAYBACK_ID;
  }
  Playback& pb = p->pb;
  pb.id = k.next_playback++;
  // Keeps the invalid id from being handed out: after 0xFFFFFFFE the counter would reach
  // 0xFFFFFFFF and goes to 1 instead.
  if (k.next_playback == CRIATOMEX_INVALID_PLAYBACK_ID) k.next_playback = 1;
  pb.acb = p->acb;
  pb.cue = cue->cue_id;
  // Widened before multiplying: 5000000 ms is 5000000000 microseconds, which does not fit in 32
  // bits.
  pb.length_us = static_cast<std::int64_t>(cue->length_ms) * 1000;
  pb.loops = (cue->flags & crikit::kCueLoops) != 0;
  pb.volume = p->volume;
  pb.pitch = p->pitch;
  pb.pan = p->pan;
  pb.category = cue->category;
  p->has_playback = true;
  // The prepare hold is on, so no time starts to run here, but a cue of length 0 that does not
  // loop ends at once.
  refresh(pb, nowMicros());
  record(fn, p, std::to_string(pb.id) + " volume " + num(effectiveVolume(pb)));
  return pb.id;
}

void criAtomExPlayer_Stop(CriAtomExPlayerHn hn) {
  CriAtomExPlayerObj* p = livePlayer(hn);
  // Also takes the player out of the error state, so its status reads STOP afterwards.
  if (record("criAtomExPlayer_Stop", p, {}, p != nullptr ? "" : "unknown player")) stopPlayback(*p);
}

void criAtomExPlayer_Pause(CriAtomExPlayerHn hn, CriBool sw) {
  CriAtomExPlayerObj* p = livePlayer(hn);
  if (!record("criAtomExPlayer_Pause", p, sw ? "on" : "off", p != nullptr ? "" : "unknown player")) return;
  if (sw) {
    setHold(p, false, true, false, false);
  } else {
    // Off lifts both holds, so it also starts a cue that was prepared and never resumed.
    setHold(p, false, false, true, true);
  }
}

void criAtomExPlayer_Resume(CriAtomExPlayerHn hn, CriAtomExResumeMode mode) {
  CriAtomExPlayerObj* p = livePlayer(hn);
  if (!record("criAtomExPlayer_Resume", p, std::to_string(mode), p != nullptr ? "" : "unknown player")) return;
  // Each mode spares the other hold: PAUSED_PLAYBACK leaves a prepared start waiting,
  // PREPARED_PLAYBACK leaves a pause in force, and other modes lift both.
  setHold(p, false, false, mode != CRIATOMEX_RESUME_PAUSED_PLAYBACK, mode != CRIATOMEX_RESUME_PREPARED_PLAYBACK);
}

void criAtomExPlayer_SetVolume(CriAtomExPlayerHn hn, float volume) {
  CriAtomExPlayerObj* p = livePlayer(hn);
  if (record("criAtomExPlayer_SetVolume", p, num(volume), p != nullptr ? "" : "unknown player")) p->volume = volume;
}

void criAtomExPlayer_SetPitch(CriAtomExPlayerHn hn, float cents) {
  CriAtomExPlayerObj* p = livePlayer(hn);
  if (record("criAtomExPlayer_SetPitch", p, num(cents), p != nullptr ? "" : "unknown player")) p->pitch = cents;
}

void criAtomExPlayer_SetPan3dAngle(CriAtomExPlayerHn hn, float degrees) {
  CriAtomExPlayerObj* p = livePlayer(hn);
  if (record("criAtomExPlayer_SetPan3dAngle", p, num(degrees), p != nullptr ? "" : "unknown player")) p->pan = degrees;
}

void criAtomExPlayer_UpdateAll(CriAtomExPlayerHn hn) {
  CriAtomExPlayerObj* p = livePlayer(hn);
  const bool playing = p != nullptr && p->has_playback;
  // The copies come before record so that the logged volume is the new one, scaled by the
  // category. A live player with nothing playing is no error and logs no volume.
  if (playing) {
    p->pb.volume = p->volume;
    p->pb.pitch = p->pitch;
    p->pb.pan = p->pan;
  }
  record("criAtomExPlayer_UpdateAll", p, playing ? "volume " + num(effectiveVolume(p->pb)) : std::string(),
         p != nullptr ? "" : "unknown player");
}

CriAtomExPlayerStatus criAtomExPlayer_GetStatus(CriAtomExPlayerHn hn) {
  CriAtomExPlayerObj* p = livePlayer(hn);
  // Asked before record so that the entry shows the answer. The query itself refreshes the
  // playback and may be what marks it ended.
  const CriAtomExPlayerStatus status = p != nullptr ? statusOf(*p) : CRIATOMEXPLAYER_STATUS_ERROR;
  record("criAtomExPlayer_GetStatus", p, std::to_string(status), p != nullptr ? "" : "unknown player");
  return status;
}

std::int64_t criAtomExPlayback_GetTime(CriAtomExPlaybackId id) {
  std::int64_t ms = -1;
  for (auto& p : kit().players) {
    if (p->has_playback && p->pb.id == id) {
      refresh(p->pb, nowMicros());
      // Whole milliseconds, rounded down: 1999999 microseconds gives 1999. Looping cues report the
      // total over all passes, not the place within one.
      if (!p->pb.ended) ms = p->pb.played_us / 1000;
    }
  }
  record("criAtomExPlayback_GetTime", nullptr, std::to_string(id) + " " + std::to_string(ms));
  return ms;
}

void criAtomExCategory_SetVolumeById(std::uint32_t id, float volume) {
  Kit& k = kit();
  // The upper bound is tested before the cast, since 65537 would otherwise pass as category 1.
  const char* error = !k.has_acf ? "no configuration registered"
                      : id > 0xFFFF || !k.acf.hasCategory(static_cast<std::uint16_t>(id)) ? "unknown category"
                                                                                            : "";
  if (record("criAtomExCategory_SetVolumeById", nullptr, std::to_string(id) + " " + num(volume), error)) {
    // Volumes are looked up whenever an effective volume is worked out, so this reaches cues
    // already playing without an UpdateAll.
    k.category_volumes[id] = volume;
  }
}

}  // extern "C"

namespace criplugin {

LibraryConfig makeLibraryConfig(int v0, int v1, int v2, int v3, int v4) {
  LibraryConfig config;
  const int form[5] = {v0, v1, v2, v3, v4};
  std::copy(form, form + 5, config.form);
  return config;
}

std::unique_ptr<LibraryContext> LibraryContext::create(const LibraryConfig& c) {
  Kit& k = kit();
  char args[200];
  // Text beyond the buffer is cut off. The settings are only logged here; the kit sizes nothing by
  // them.
  std::snprintf(args, sizeof args,
                "form %d %d %d %d %d hca-mx voices %d rate %d output %d voice-limit groups %d categories %d "
                "per playback %d follow engine %d",
                c.form[0], c.form[1], c.form[2], c.form[3], c.form[4], c.hca_mx.max_voices,
                c.hca_mx.max_sampling_rate, c.hca_mx.output_sampling_rate, c.atom_ex.max_voice_limit_groups,
                c.atom_ex.max_categories, c.atom_ex.categories_per_playback, c.follow_engine_audio ? 1 : 0);
  // Only one context may exist at a time; a second create gives nullptr until the first is
  // destroyed.
  if (!record("LibraryContext::create", nullptr, args, k.up ? "a library context exists" : "")) return nullptr;
  k.up = true;
  k.background = false;
  return std::unique_ptr<LibraryContext>(new LibraryContext());
}

LibraryContext::~LibraryContext() {
  Kit& k = kit();
  record("LibraryContext::destroy", nullptr, {});
  const bool logging = k.logging;
  // Taken out after the destroy call is logged, so that entry survives the reset below.
  std::vector<Call> log = std::move(k.log);
  const int serial = k.next_serial;
  const CriAtomExPlaybackId playback = k.next_playback;
  // Frees all pools, sheets and players and forgets the configuration and category volumes, so
  // handles from before are dead. Only the log, its switch and the two counters are put back.
  k = Kit();
  k.logging = logging;
  k.log = std::move(log);
  k.next_serial = serial;
  k.next_playback = playback;
}

void LibraryContext::procBackground() {
  record("LibraryContext::procBackground", nullptr, {});
  refreshAll();
  kit().background = true;
  // Recomputes running with the flag set, which stops every playback's time; without it time would
  // count on until the next refresh.
  refreshAll();
}

void LibraryContext::procForeground() {
  record("LibraryContext::procForeground", nullptr, {});
  refreshAll();
  kit().background = false;
  // Restarts the time of playbacks without a hold from now, so the time spent in the background is
  // not counted.
  refreshAll();
}

std::string resourcePath(const std::string& name) {
  const std::string full = tovix2d::FileUtils::getInstance()->fullPathForFilename(name);
  // A name that resolves to nothing is passed on as given.
  return full.empty() ? name : full;
}

}  // namespace criplugin

namespace crikit {

std::string Call::text() const {
  std::string t = fn;
  // Serial 0 stands for no player and is left out, so a refused call may read
  // "criAtomExPlayer_Stop [unknown player]".
  if (player != 0) t += " p" + std::to_string(player);
  if (!args.empty()) t += " " + args;
  if (!error.empty()) t += " [" + error + "]";
  return t;
}

// A reference to the live log, not a copy: later kit calls change it and may invalidate iterators
// into it.
const std::vector<Call>& calls() { return kit().log; }

std::vector<Call> callsOf(const char* fn) {
  std::vector<Call> out;
  for (const Call& c : kit().log) {
    // Compares the text, not the pointers, because equal literals need not share an address.
    if (std::string(c.fn) == fn) out.push_back(c);
  }
  return out;
}

void clearCalls() { kit().log.clear(); }

void setLogging(bool on) { kit().logging = on; }

std::vector<PlayerView> players() {
  std::vector<PlayerView> out;
  for (auto& p : kit().players) {
    PlayerView v;
    v.serial = p->serial;
    v.config = p->config;
    // Must come before the fields below are read: statusOf refreshes the playback, which brings
    // ended and played_us up to date.
    v.status = statusOf(*p);
    // Without a playback the view keeps its defaults, so settings waiting on the player do not
    // show.
    if (p->has_playback) {
      const Playback& pb = p->pb;
      v.sheet = pb.acb != nullptr ? pb.acb->sheet : std::string();
      v.cue = pb.cue;
      v.volume = pb.volume;
      v.effective_volume = effectiveVolume(pb);
      v.pitch = pb.pitch;
      v.pan = pb.pan;
      v.paused = pb.held_pause;
      v.prepared = pb.held_prepare;
      v.time_ms = pb.ended ? -1 : pb.played_us / 1000;
    }
    out.push_back(std::move(v));
  }
  return out;
}

KitView state() {
  const Kit& k = kit();
  KitView v;
  v.up = k.up;
  v.background = k.background;
  v.acf_registered = k.has_acf;
  v.voice_pools = static_cast<int>(k.pools.size());
  for (const auto& pool : k.pools) v.pool_voices += pool->config.num_voices;
  for (const auto& a : k.acbs) v.sheets.push_back(a->sheet);
  return v;
}

float categoryVolume(std::uint32_t id) {
  const auto it = kit().category_volumes.find(id);
  // An id the configuration does not know also gives 1.0; nothing is checked here.
  return it != kit().category_volumes.end() ? it->second : 1.0f;
}

}  // namespace crikit
