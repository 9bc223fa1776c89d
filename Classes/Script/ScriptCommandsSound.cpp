// Sound commands: BGM, sound effects, musical effects and volumes through the game's sound
// front, and the BGM the field plays when it comes back after a demo. Without a sound front
// each does nothing and reads 0.
#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptProcessor.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;

constexpr uint32_t kCueBase = 0x1000000;

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }
uint32_t cue(int i) { return kCueBase + E::ToU32(Process::m_reg[i]); }

// A handle from the script outside the front's slots reaches no sound (the front would
// otherwise fall back to slot 0 and stop or change a sound the script never named).
bool validHandle(int32_t handle) { return handle >= 0 && handle < SoundPlayer::kHandleCount; }

void playSe(ScriptProcessor* p, SCROPR_STRC* rec) {
  SoundPlayer* sound = Main::SoundPlayer();
  r(0) = sound != nullptr ? static_cast<float>(sound->sePlay(cue(0))) : 0.0f;
  p->Advance(rec);
}

void stopSe(ScriptProcessor* p, SCROPR_STRC* rec) {
  SoundPlayer* sound = Main::SoundPlayer();
  if (sound != nullptr && validHandle(ri(0))) sound->seStopHandle(ri(0), ri(1));
  p->Advance(rec);
}

void playBgm(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmPlay(cue(0));
  p->Advance(rec);
}

}  // namespace

void ExtendScriptCommands::PlayBgm(ScriptProcessor* p, SCROPR_STRC* rec) { playBgm(p, rec); }
void ExtendScriptCommands::ChangeBgm(ScriptProcessor* p, SCROPR_STRC* rec) { playBgm(p, rec); }
void ExtendScriptCommands::PlaySe(ScriptProcessor* p, SCROPR_STRC* rec) { playSe(p, rec); }
void ExtendScriptCommands::PlayStream(ScriptProcessor* p, SCROPR_STRC* rec) { playSe(p, rec); }
void ExtendScriptCommands::StopSe(ScriptProcessor* p, SCROPR_STRC* rec) { stopSe(p, rec); }
void ExtendScriptCommands::StopStream(ScriptProcessor* p, SCROPR_STRC* rec) { stopSe(p, rec); }

void ExtendScriptCommands::SetReturnMapBGM(ScriptProcessor* p, SCROPR_STRC* rec) {
  // A negative cue stops the BGM on the way back (0); -1 would keep the map's own choice.
  if (int32_t* returnBgm = p->m_return_bgm) {
    *returnBgm = ri(0) < 0 ? 0 : static_cast<int32_t>(kCueBase + static_cast<uint32_t>(ri(0)));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::StopBgm(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmStop(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::ResumeMe(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_me_wait == 0) {
    if (SoundPlayer* sound = Main::SoundPlayer()) sound->mePlay(cue(0));
    p->m_me_wait = 1;
  } else {
    p->m_me_wait = 0;
    p->Advance(rec);
  }
  p->Current().m_stop = 1;
}

void ExtendScriptCommands::SetStreamPan(ScriptProcessor* p, SCROPR_STRC* rec) {
  SoundPlayer* sound = Main::SoundPlayer();
  if (sound != nullptr && validHandle(ri(0))) sound->setPan(static_cast<unsigned int>(ri(0)), r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::GetNowBgmNo(ScriptProcessor* p, SCROPR_STRC* rec) {
  SoundPlayer* sound = Main::SoundPlayer();
  // Taken as unsigned: an id below the cue base reads as a large number, not a negative one.
  const uint32_t number = sound != nullptr ? sound->getBgmId() - kCueBase : 0u;
  r(0) = static_cast<float>(number);
  p->Advance(rec);
}

void ExtendScriptCommands::SetBgmVolume(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (SoundPlayer* sound = Main::SoundPlayer()) sound->setVolume(SoundPlayer::kBgmHandle, FloatVolume(ri(0)), ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetSeVolume(ScriptProcessor* p, SCROPR_STRC* rec) {
  SoundPlayer* sound = Main::SoundPlayer();
  if (sound != nullptr && validHandle(ri(0))) sound->setVolume(ri(0), FloatVolume(ri(1)), ri(2));
  p->Advance(rec);
}

void ExtendScriptCommands::SetAllVolume(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (SoundPlayer* sound = Main::SoundPlayer()) {
    for (int h = 0; h < SoundPlayer::kHandleCount; ++h) sound->setVolume(h, FloatVolume(ri(0)), ri(1));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::SetStreamVolume(ScriptProcessor* p, SCROPR_STRC* rec) { p->Advance(rec); }
