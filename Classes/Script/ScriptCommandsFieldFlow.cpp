// Fade, screen effect, weather, effect, second-range sound and field-flow commands. They reach
// the field through its control (none: nothing happens, queries read 0) and write the script
// manager's requests through the values it lent the processor.
#include <cmath>
#include <cstring>

#include "App/MainSlots.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/SynGameFlag.h"
#include "Script/ScriptCommands.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Script/ScriptReader.h"

namespace {

using Process = ScriptProcessor::Process;
using E = ExtendScriptCommands;
using Screen = ScriptFieldControl::Screen;

// Scripts use small cue numbers, and adding this base gives the sound id: 12 becomes 0x100000C.
// GetFieldBgmNo takes the base off again.
constexpr uint32_t kCueBase = 0x1000000;
// Colours keep alpha in the lowest byte, so this is black at alpha 255. Masking with 0xFFFFFF00
// gives the same colour fully transparent.
constexpr uint32_t kOpaqueBlack = 0x000000FFu;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr float kNightStart = 15120.0f;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kLensFlareDistance = 20000.0f;
constexpr int kFlagFastAdventure = 1282;

float& r(int i) { return Process::m_reg[i]; }
int32_t ri(int i) { return E::ToInt(Process::m_reg[i]); }
uint32_t ru(int i) { return E::ToU32(Process::m_reg[i]); }
// Tests the float itself, so 0.5 is true, while ri truncates it to 0. Changing one for the other
// alters what fractional operands do.
bool rf(int i) { return Process::m_reg[i] != 0.0f; }
float radians(float degrees) { return degrees * kPi / 180.0f; }

// A control that does nothing stands in for a missing field.
ScriptFieldControl& control(ScriptProcessor* p) {
  // One shared instance serves all callers, so commands can call the control without a null test.
  static ScriptFieldControl none;
  return p->m_control != nullptr ? *p->m_control : none;
}

FieldObject* pathObject(ScriptProcessor* p, int path) {
  return p->m_objects != nullptr ? p->m_objects->GetPathObject(path) : nullptr;
}

// Ends the slot's frame; the record runs again next frame while `waiting`.
void waitWhile(ScriptProcessor* p, SCROPR_STRC* rec, bool waiting) {
  // The slot stops in both cases, so even a wait that is already over costs the rest of this
  // frame. While waiting the record is not advanced. After Advance the stop is set once more, so
  // it holds for whatever the current slot then is.
  Process& slot = p->Current();
  slot.m_stop = 1;
  if (waiting) {
    slot.m_step = 1;
    return;
  }
  p->Advance(rec);
  p->Current().m_stop = 1;
}

// Replaces the low byte only: white with alpha 0x80 gives 0xFFFFFF80. Higher bits of the alpha
// argument are dropped.
uint32_t withAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0xFFFFFF00u) | (alpha & 0xFFu); }

void startEffectWithLoop(ScriptProcessor* p, SCROPR_STRC* rec, int handle, bool loop) {
  control(p).SetEffectLoop(handle, loop);
  r(0) = static_cast<float>(handle);
  p->Advance(rec);
}

// Register 0 is the path object, 1 the effect, 2 a further number for the bone call and 3 the loop
// switch. A missing object is passed on as null. The handle comes back in register 0.
void setEffectObject(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The loop operand is tested as a float: 0.5 loops.
  const int handle = control(p).SetBoneEffect(ri(1), pathObject(p, ri(0)), ri(2));
  startEffectWithLoop(p, rec, handle, rf(3));
}

// The callers differ only in kind: 2 for SetWarpEffect and 1 for SetDodozEffect. Both wait
// commands ask the same question, so neither can tell the two effects apart.
void setWarp(ScriptProcessor* p, SCROPR_STRC* rec, int kind) {
  control(p).SetWarpEffect(kind, pathObject(p, ri(0)), rf(1));
  p->Advance(rec);
}

void waitWarp(ScriptProcessor* p, SCROPR_STRC* rec) { waitWhile(p, rec, !control(p).IsEndWarpEffect()); }

// Only stores the plane. It takes effect at the next SetFade, which reads it to choose what is
// covered.
void setFadePlane(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->m_fade_plane = ri(0);
  p->Advance(rec);
}

// The point name a record carries after its header, read only within the record.
const char* recordName(SCROPR_STRC* rec, char* buffer, std::size_t size) {
  // The length test comes before OperandSize is asked, so a record under 8 bytes gives an empty
  // name. One byte of the buffer is kept for the terminator.
  const uint32_t available = rec->Length() >= 8 ? rec->OperandSize() : 0;
  const char* name = reinterpret_cast<const char*>(rec->Operands());
  std::size_t n = 0;
  while (n < available && n + 1 < size && name[n] != '\0') ++n;
  std::memcpy(buffer, name, n);
  buffer[n] = '\0';
  return buffer;
}

// The flag means disabled, so SetMapChangeNullOn passes true and SetMapChangeNullOff passes false.
void setMapChangeNull(ScriptProcessor* p, SCROPR_STRC* rec, bool disabled) {
  char name[64];
  control(p).SetMapChangeNullEnable(recordName(rec, name, sizeof name), disabled);
  p->Advance(rec);
}

// Writes through a pointer the script manager may not have lent; null skips the write. T is
// deduced from both arguments, so callers that pass an int literal for a byte field must spell out
// put<uint8_t>.
template <typename T>
void put(T* target, T value) {
  if (target != nullptr) *target = value;
}

}  // namespace

// Register 0 is 0 to fade in, anything else to fade out. Register 1 is 2 for black, otherwise
// white. Register 2 is the frame count, raised to at least 1, so 0 or -5 gives 1.
void ExtendScriptCommands::SetFade(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  const bool black = ri(1) == 2;
  const uint32_t colour = black ? kOpaqueBlack : kOpaqueWhite;
  const int frames = ri(2) < 2 ? 1 : ri(2);
  if (ri(0) == 0) {
    // With plane 1 the 3D screen keeps its colour kind.
    if (p->m_fade_plane != 1) c.SetFadeColourKind(Screen::kMain3D, black ? 2 : 3);
    // Fading in clears all three screens whatever the plane is. Each one keeps its own colour and
    // goes to alpha 0.
    for (int screen : {Screen::kMain3D, Screen::kMain, Screen::kSub}) {
      c.FadeFromCurrent(screen, c.FadeColour(screen) & 0xFFFFFF00u, frames);
    }
  } else {
    // A fade out starts from the alpha each fade has reached, in the new colour.
    const uint32_t a3 = c.FadeColour(Screen::kMain3D) & 0xFFu;
    const uint32_t a2 = c.FadeColour(Screen::kMain) & 0xFFu;
    // Plane 3 covers both screens. Planes 2 and 1 cover one and clear the other, so switching
    // planes does not leave the other screen dark. Other planes change nothing. A fade to black
    // from alpha 0x40 runs from 0x00000040 to 0x000000FF.
    switch (p->m_fade_plane) {
      case 3:
        c.FadeStart(Screen::kMain3D, withAlpha(colour, a3), colour, frames);
        c.FadeStart(Screen::kMain, withAlpha(colour, a2), colour, frames);
        break;
      case 2:
        c.FadeFromCurrent(Screen::kMain3D, c.FadeColour(Screen::kMain3D) & 0xFFFFFF00u, frames);
        c.FadeStart(Screen::kMain, withAlpha(colour, a2), colour, frames);
        break;
      case 1:
        c.FadeStart(Screen::kMain3D, withAlpha(colour, a3), colour, frames);
        c.FadeFromCurrent(Screen::kMain, c.FadeColour(Screen::kMain) & 0xFFFFFF00u, frames);
        break;
      default:
        break;
    }
  }
  // The record moves on first and then the frame ends, so a following WaitFade is not run in the
  // frame that starts the fade.
  p->Advance(rec);
  p->Current().m_stop = 1;
}

// Waits for the main and 3D screens together; the sub screen has its own wait in WaitFadeSub.
void ExtendScriptCommands::WaitFade(ScriptProcessor* p, SCROPR_STRC* rec) {
  const ScriptFieldControl& c = control(p);
  waitWhile(p, rec, !(c.IsFadeEnd(Screen::kMain) && c.IsFadeEnd(Screen::kMain3D)));
}

void ExtendScriptCommands::SetFadePlane(ScriptProcessor* p, SCROPR_STRC* rec) { setFadePlane(p, rec); }
void ExtendScriptCommands::SetFadePlaneSub(ScriptProcessor* p, SCROPR_STRC* rec) { setFadePlane(p, rec); }

// Reads no register: the sub screen always clears to alpha 0 in a single frame.
void ExtendScriptCommands::SetFadeSub(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  c.FadeFromCurrent(Screen::kSub, c.FadeColour(Screen::kSub) & 0xFFFFFF00u, 1);
  p->Advance(rec);
}

void ExtendScriptCommands::WaitFadeSub(ScriptProcessor* p, SCROPR_STRC* rec) {
  waitWhile(p, rec, !control(p).IsFadeEnd(Screen::kSub));
}

void ExtendScriptCommands::LensFlareDisp(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).LensFlareDisp(rf(0));
  p->Advance(rec);
}

void ExtendScriptCommands::LensFlareSetting(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Turns two angles in degrees into a point 20000 units from the origin. Register 1 is measured
  // from the up axis, register 2 around it: 0 gives (0, 20000, 0), while 90 and 0 give about
  // (20000, 0, 0).
  const float polar = radians(r(1));
  const float azimuth = radians(r(2));
  const Vop::Mobile::Vector3 source(kLensFlareDistance * std::sin(polar) * std::cos(azimuth),
                                    kLensFlareDistance * std::cos(polar),
                                    kLensFlareDistance * std::sin(polar) * std::sin(azimuth));
  control(p).LensFlareSetting(r(0), source);
  p->Advance(rec);
}

void ExtendScriptCommands::GetWeather(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(control(p).GetWeather());
  p->Advance(rec);
}

void ExtendScriptCommands::GetDayNight(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The boundary itself counts as night: 15120 reads 1 and 15119 reads 0.
  r(0) = control(p).GetClock() >= kNightStart ? 1.0f : 0.0f;
  p->Advance(rec);
}

// Register 0 is both input and output: the new density goes in and whatever the control returns
// comes back. SetMapDepth works the same way.
void ExtendScriptCommands::SetFogSlope(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = control(p).SetFogDensity(r(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMapDepth(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = control(p).SetFogMaxDepth(r(0));
  p->Advance(rec);
}

void ExtendScriptCommands::StartBlurEffect(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetBlur(true);
  p->Advance(rec);
}

void ExtendScriptCommands::EndBlurEffect(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetBlur(false);
  p->Advance(rec);
}

void ExtendScriptCommands::SetWeather(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Any non-zero weather becomes 1. A second operand of 0 is replaced by 1.0, so a script may
  // leave it at zero.
  control(p).SetWeather(ri(0) != 0 ? 1 : 0, r(1) == 0.0f ? 1.0f : r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetUseDepthOfField_OFF(ScriptProcessor* p, SCROPR_STRC* rec) {
  put<uint8_t>(p->m_flow.dofOff, rf(0) ? 1 : 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetWarpEffect(ScriptProcessor* p, SCROPR_STRC* rec) { setWarp(p, rec, 2); }
void ExtendScriptCommands::SetDodozEffect(ScriptProcessor* p, SCROPR_STRC* rec) { setWarp(p, rec, 1); }
void ExtendScriptCommands::WaitWarpEffect(ScriptProcessor* p, SCROPR_STRC* rec) { waitWarp(p, rec); }
void ExtendScriptCommands::WaitDodozEffect(ScriptProcessor* p, SCROPR_STRC* rec) { waitWarp(p, rec); }

void ExtendScriptCommands::DemoSetEffectObject(ScriptProcessor* p, SCROPR_STRC* rec) { setEffectObject(p, rec); }
void ExtendScriptCommands::SetEffectObject(ScriptProcessor* p, SCROPR_STRC* rec) { setEffectObject(p, rec); }

void ExtendScriptCommands::DemoSetEffectPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  // A point that is not in the demo data does not cancel the effect; it starts at a default-built
  // vector, and the script still gets the handle.
  const float* point = p->GetDemoPositionData(ri(1));
  const Vop::Mobile::Vector3 pos = point != nullptr ? Vop::Mobile::Vector3(point[0], point[1], point[2])
                                                    : Vop::Mobile::Vector3();
  startEffectWithLoop(p, rec, control(p).SetWorldEffect(ri(0), pos), rf(2));
}

void ExtendScriptCommands::ReadEffect(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).LoadEffect(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetEffectWorld(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The effect has to be created first, because loop and rotation are set through its handle.
  // Registers 1 to 3 are the place, 4 the turn in degrees and 5 the loop switch.
  ScriptFieldControl& c = control(p);
  const int handle = c.SetWorldEffect(ri(0), Vop::Mobile::Vector3(r(1), r(2), r(3)));
  // The loop operand is truncated: 0.5 does not loop.
  c.SetEffectLoop(handle, ri(5) != 0);
  c.SetEffectRotateY(handle, radians(r(4)));
  r(0) = static_cast<float>(handle);
  p->Advance(rec);
}

void ExtendScriptCommands::DelEffect(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).DeleteEffect(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetEffectScale(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetEffectScale(ri(0), r(1));
  p->Advance(rec);
}

void ExtendScriptCommands::SetEffectPlaySe(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetEffectPlaySe(ri(0) != 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetEffectCam(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(control(p).SetCameraEffect(ri(0), r(1)));
  p->Advance(rec);
}

// Reads the effect's present place and writes back the sum, so repeated calls add up: x 10 with
// 2.5 twice ends at 15.
void ExtendScriptCommands::AddEffectPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  ScriptFieldControl& c = control(p);
  const Vop::Mobile::Vector3 now = c.GetEffectTranslate(ri(0));
  c.SetEffectTranslate(ri(0), Vop::Mobile::Vector3(now.x + r(1), now.y + r(2), now.z + r(3)));
  p->Advance(rec);
}

void ExtendScriptCommands::SetEffectLoop(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetEffectLoop(ri(0), ri(1) != 0);
  p->Advance(rec);
}

// Does not stop the music: it takes the volume of the BGM handle to 0, and only if that handle is
// playing.
void ExtendScriptCommands::ResetBgm(ScriptProcessor* p, SCROPR_STRC* rec) {
  SoundPlayer* sound = Main::SoundPlayer();
  if (sound != nullptr && sound->isPlay(SoundPlayer::kBgmHandle)) sound->setVolume(SoundPlayer::kBgmHandle, 0.0f, 1);
  p->Advance(rec);
}

// Goes through the field control with a fixed 8 as second argument. DemoPauseBgm speaks to the
// sound player directly and takes that value from register 1.
void ExtendScriptCommands::PauseBgm(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).BgmPause(rf(0), 8);
  p->Advance(rec);
}

void ExtendScriptCommands::PlaySubBgm(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmSubPlay(kCueBase + ru(0));
  p->Advance(rec);
}

// Register 0 is passed as it is, without the cue base that PlaySubBgm adds.
void ExtendScriptCommands::StopSubBgm(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmSubStop(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::PlayRangeBgm(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Range music is numbered from 1 for the control and gets no cue base, so script number 0 is
  // passed as 1.
  control(p).RangeBgmPlay(ru(0) + 1);
  p->Advance(rec);
}

void ExtendScriptCommands::StopRangeBgm(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).RangeBgmStop();
  p->Advance(rec);
}

void ExtendScriptCommands::DeleteAllEffect(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).DeleteAllEffect();
  p->Advance(rec);
}

void ExtendScriptCommands::SetChangeMapDeleteEffect(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetDelEffectChangeMap(ri(0), rf(1));
  p->Advance(rec);
}

void ExtendScriptCommands::StopEffectEmittion(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).StopEffectEmitter(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetBgmLock(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The lent pointer leads to two bytes. Entry 0 is the lock, set or cleared here; entry 1 is the
  // unlock request, which SetReturnBgmUnlock only ever sets.
  if (p->m_flow.bgmLock != nullptr) p->m_flow.bgmLock[0] = rf(0) ? 1 : 0;
  p->Advance(rec);
}

void ExtendScriptCommands::SetReturnBgmUnlock(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (p->m_flow.bgmLock != nullptr) p->m_flow.bgmLock[1] = 1;
  p->Advance(rec);
}

void ExtendScriptCommands::WaitMe(ScriptProcessor* p, SCROPR_STRC* rec) {
  const SoundPlayer* sound = Main::SoundPlayer();
  // While the sound plays the record is held and asked again. Once it ends, or without a sound
  // player, m_me_wait is cleared and the record advances with no extra stop.
  if (sound != nullptr && sound->checkPlayMe()) {
    p->Current().m_stop = 1;
    return;
  }
  p->m_me_wait = 0;
  p->Advance(rec);
}

void ExtendScriptCommands::GetFieldBgmNo(ScriptProcessor* p, SCROPR_STRC* rec) {
  const uint32_t id = control(p).GetBgmId();
  // The base is subtracted in 64-bit integers before the change to float. Ids above 0x1000000 are
  // too large for a float to hold each one: 0x1000005 would round and give 4 instead of 5. The
  // signed type also lets an id below the base come out negative.
  r(0) = static_cast<float>(static_cast<int64_t>(id) - static_cast<int64_t>(kCueBase));
  p->Advance(rec);
}

void ExtendScriptCommands::DemoPauseBgm(ScriptProcessor* p, SCROPR_STRC* rec) {
  if (SoundPlayer* sound = Main::SoundPlayer()) sound->bgmPause(rf(0), ri(1));
  p->Advance(rec);
}

void ExtendScriptCommands::PlayMe(ScriptProcessor* p, SCROPR_STRC* rec) {
  SoundPlayer* sound = Main::SoundPlayer();
  const uint32_t id = kCueBase + ru(0);
  // A sound that is already playing under the same id is not started again, so running the command
  // twice does not restart it.
  if (sound != nullptr && !sound->checkPlaySame(id)) sound->mePlay(id);
  p->Advance(rec);
}

void ExtendScriptCommands::DelayPlayMe(ScriptProcessor* p, SCROPR_STRC* rec) {
  SoundPlayer* sound = Main::SoundPlayer();
  const uint32_t id = kCueBase + ru(0);
  const uint32_t delay = ru(1);
  if (sound != nullptr && !sound->checkPlaySame(id)) {
    // The delay is unsigned in the script but an int in the call, so large values are capped:
    // 3000000000 becomes 2147483647 and does not turn negative.
    sound->mePlay(id, delay > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(delay));
  }
  p->Advance(rec);
}

void ExtendScriptCommands::ReturnToFieldFromNetworkLobby(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).ReturnToFieldFromNetworkLobby();
  p->Advance(rec);
}

void ExtendScriptCommands::SetReturnStartPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  put(p->m_flow.returnPoint, ri(0));
  p->Advance(rec);
}

// Registers 0 to 2 are the position and 3 the heading in degrees, stored in radians. returnPosSet
// is written too, marking that a position was given, so zeros can still be a real place.
void ExtendScriptCommands::SetReturnStartPos(ScriptProcessor* p, SCROPR_STRC* rec) {
  put(p->m_flow.returnPos, Vop::Mobile::Vector3(r(0), r(1), r(2)));
  put(p->m_flow.returnDir, radians(r(3)));
  put<uint8_t>(p->m_flow.returnPosSet, 1);
  p->Advance(rec);
}

void ExtendScriptCommands::SetDodozPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).SetMapChangePoint(ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::SetMapChangeNullOn(ScriptProcessor* p, SCROPR_STRC* rec) { setMapChangeNull(p, rec, true); }
void ExtendScriptCommands::SetMapChangeNullOff(ScriptProcessor* p, SCROPR_STRC* rec) {
  setMapChangeNull(p, rec, false);
}

void ExtendScriptCommands::SetReturnWaterMove(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Only 1 switches this on; 2 gives 0, unlike SetReturnChangeWeather, where any non-zero integer
  // counts.
  put<uint8_t>(p->m_flow.returnStandTest, ri(0) == 1 ? 1 : 0);
  p->Advance(rec);
}

void ExtendScriptCommands::SetReturnWorld(ScriptProcessor* p, SCROPR_STRC* rec) {
  put(p->m_flow.returnWorld, ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::StopWirelessSwitchWatcher(ScriptProcessor* p, SCROPR_STRC* rec) {
  Process& slot = p->Current();
  slot.m_stop = 1;
  // The first run only marks the step and holds the record; the second advances. Both end the
  // slot's frame, so the command takes two runs and touches nothing else.
  if (slot.m_step == 0) {
    slot.m_step = 1;
    return;
  }
  p->Advance(rec);
  p->Current().m_stop = 1;
}

void ExtendScriptCommands::GetWirelessSwitchStatus(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = 0.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::CheckEventTrophy(ScriptProcessor* p, SCROPR_STRC* rec) {
  control(p).CheckEventTrophy();
  p->Advance(rec);
}

void ExtendScriptCommands::GetBeforeMoveMapId(ScriptProcessor* p, SCROPR_STRC* rec) {
  r(0) = static_cast<float>(control(p).GetBeforeMoveMapId());
  p->Advance(rec);
}

// The request goes to the processor, not to the field, so it works without a field control.
void ExtendScriptCommands::SetMineStop(ScriptProcessor* p, SCROPR_STRC* rec) {
  p->SetShouldStop(ri(0), rf(1));
  p->Advance(rec);
}

// Must run before DemoReadMap to have a say there: that command fills the world from the map only
// while this value is -1.
void ExtendScriptCommands::DemoSetWorld(ScriptProcessor* p, SCROPR_STRC* rec) {
  put(p->m_flow.demoWorld, ri(0));
  p->Advance(rec);
}

void ExtendScriptCommands::GetDodozPoint(ScriptProcessor* p, SCROPR_STRC* rec) {
  // No lent value reads as -1, not 0, so a script can tell it from point 0.
  r(0) = p->m_flow.mapChangePoint != nullptr ? static_cast<float>(*p->m_flow.mapChangePoint) : -1.0f;
  p->Advance(rec);
}

void ExtendScriptCommands::SetBeforeMoveFadeOn(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Sets or clears entry 0 of the request alone.
  if (p->m_flow.bgmStopRequest != nullptr) p->m_flow.bgmStopRequest[0] = rf(0) ? 1 : 0;
  p->Advance(rec);
}

void ExtendScriptCommands::SetReturnChangeWeather(ScriptProcessor* p, SCROPR_STRC* rec) {
  put<uint8_t>(p->m_flow.returnFlipWeather, ri(0) != 0 ? 1 : 0);
  p->Advance(rec);
}

void ExtendScriptCommands::EndFastAdventure(ScriptProcessor* p, SCROPR_STRC* rec) {
  // The event flag is cleared before the auto save is reserved, so the save cannot be made with
  // the flag still set.
  SynGame_SetEvtBitFlg(kFlagFastAdventure, 0);
  control(p).ReserveAutoSave();
  p->Advance(rec);
}

void ExtendScriptCommands::SetDemoSkipDisable(ScriptProcessor* p, SCROPR_STRC* rec) {
  const uint8_t on = rf(0) ? 1 : 0;
  // skipDisable follows each call, but the sticky value is only ever raised: after on and then off
  // the first is 0 and the second still 1. The change mark below is raised even if the setting
  // stays the same.
  put(p->m_flow.skipDisable, on);
  if (on != 0) put<uint8_t>(p->m_flow.skipDisableSticky, 1);
  // The demo scene shows or hides its skip button when it sees the change.
  put<uint8_t>(p->m_flow.skipSettingChanged, 1);
  p->Advance(rec);
}

void ExtendScriptCommands::RequestReserveAutoSave(ScriptProcessor* p, SCROPR_STRC* rec) {
  // Uses the Continue form of the reservation, where EndFastAdventure uses the plain one.
  control(p).ReserveAutoSaveContinue();
  p->Advance(rec);
}
