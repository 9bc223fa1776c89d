#pragma once

// The audio kit's calls that the game makes, as this stand-in answers them. Files are read
// whole on the calling thread; a player's playback runs on the engine's clock
// (tovix2d::Clock), so a test that pins that clock pins every playback. The call log and the
// inspection of players are in sound/KitLog.h.
#include <cstdint>

typedef int CriBool;
#define CRI_FALSE 0
#define CRI_TRUE 1

typedef struct CriFsBinderObj* CriFsBinderHn;
typedef struct CriAtomExAcbObj* CriAtomExAcbHn;
typedef struct CriAtomExPlayerObj* CriAtomExPlayerHn;
typedef struct CriAtomExVoicePoolObj* CriAtomExVoicePoolHn;
typedef std::uint32_t CriAtomExPlaybackId;
typedef std::int32_t CriAtomExCueId;

#define CRIATOMEX_INVALID_PLAYBACK_ID (0xFFFFFFFFu)

typedef enum {
  CRIATOMEXPLAYER_STATUS_STOP = 0,
  CRIATOMEXPLAYER_STATUS_PREP = 1,
  CRIATOMEXPLAYER_STATUS_PLAYING = 2,
  CRIATOMEXPLAYER_STATUS_PLAYEND = 3,
  CRIATOMEXPLAYER_STATUS_ERROR = 4,
} CriAtomExPlayerStatus;

typedef enum {
  CRIATOMEX_RESUME_ALL_PLAYBACK = 0,
  CRIATOMEX_RESUME_PAUSED_PLAYBACK = 1,
  CRIATOMEX_RESUME_PREPARED_PLAYBACK = 2,
} CriAtomExResumeMode;

typedef struct {
  int voice_allocation_method;
  int max_path_strings;
  int max_path;
  int max_aisacs;
  CriBool updates_time;
  CriBool enable_audio_synced_timer;
} CriAtomExPlayerConfig;

typedef struct {
  int max_channels;
  int max_sampling_rate;
  CriBool streaming_flag;
  int sound_renderer_type;
  int decode_latency;
} CriAtomExVoicePlayerConfig;

typedef struct {
  std::uint32_t identifier;
  int num_voices;
  CriAtomExVoicePlayerConfig player_config;
} CriAtomExStandardVoicePoolConfig;

extern "C" {

// The configuration file: its categories are what category volumes and cues refer to. Cue
// sheets load only while one is registered.
CriBool criAtomEx_RegisterAcfFile(CriFsBinderHn binder, const char* path, void* work, int work_size);
void criAtomEx_UnregisterAcf(void);

CriAtomExVoicePoolHn criAtomExVoicePool_AllocateStandardVoicePool(const CriAtomExStandardVoicePoolConfig* config,
                                                                  void* work, int work_size);
void criAtomExVoicePool_FreeAll(void);

// A sheet whose cues need a wave bank loads only with that bank (an empty or absent path for
// a sheet that has none). Answers nullptr when the sheet cannot be loaded.
CriAtomExAcbHn criAtomExAcb_LoadAcbFile(CriFsBinderHn acb_binder, const char* acb_path, CriFsBinderHn awb_binder,
                                        const char* awb_path, void* work, int work_size);
// Stops the players that play its cues.
void criAtomExAcb_Release(CriAtomExAcbHn acb);
void criAtomExAcb_ReleaseAll(void);

CriAtomExPlayerHn criAtomExPlayer_Create(const CriAtomExPlayerConfig* config, void* work, int work_size);
void criAtomExPlayer_Destroy(CriAtomExPlayerHn player);
void criAtomExPlayer_SetCueId(CriAtomExPlayerHn player, CriAtomExAcbHn acb, CriAtomExCueId id);
// Starts the cue set last, held until the player is resumed or unpaused; answers
// CRIATOMEX_INVALID_PLAYBACK_ID (and the player reports an error) when no cue can start.
CriAtomExPlaybackId criAtomExPlayer_Prepare(CriAtomExPlayerHn player);
void criAtomExPlayer_Stop(CriAtomExPlayerHn player);
// Pause on holds the playback; off releases it, a prepared start too.
void criAtomExPlayer_Pause(CriAtomExPlayerHn player, CriBool sw);
void criAtomExPlayer_Resume(CriAtomExPlayerHn player, CriAtomExResumeMode mode);
// The three settings go to the next start, and to the current playback at UpdateAll.
void criAtomExPlayer_SetVolume(CriAtomExPlayerHn player, float volume);
void criAtomExPlayer_SetPitch(CriAtomExPlayerHn player, float cents);
void criAtomExPlayer_SetPan3dAngle(CriAtomExPlayerHn player, float degrees);
void criAtomExPlayer_UpdateAll(CriAtomExPlayerHn player);
CriAtomExPlayerStatus criAtomExPlayer_GetStatus(CriAtomExPlayerHn player);

// Milliseconds played (held time does not count); -1 for a playback that is over or unknown.
std::int64_t criAtomExPlayback_GetTime(CriAtomExPlaybackId id);

void criAtomExCategory_SetVolumeById(std::uint32_t id, float volume);

}  // extern "C"
