/*
 * Models a video player as a small state machine with a log of calls. Two flags hold the state:
 * playing, paused, or neither when stopped, and they are never both true. Playback methods record
 * the call, change the flags and then fire the event, so a callback already sees the new state.
 */
#include "tovix2d/ui/VideoPlayer.h"

#include <cstdio>

namespace tovix2d {
namespace ui {

VideoPlayer* VideoPlayer::create() { return createAutoreleased<VideoPlayer>(); }

bool VideoPlayer::init() { return Widget::init(); }

void VideoPlayer::setFileName(const std::string& fileName) {
  m_fileName = fileName;
  // File and URL exclude each other; the latest one set is the source.
  m_url.clear();
  record("setFileName:" + fileName);
}

void VideoPlayer::setURL(const std::string& url) {
  m_url = url;
  m_fileName.clear();
  record("setURL:" + url);
}

void VideoPlayer::setLooping(bool looping) {
  m_looping = looping;
  record(looping ? "setLooping:true" : "setLooping:false");
}

void VideoPlayer::setUserInputEnabled(bool enabled) { record(enabled ? "setUserInputEnabled:true" : "setUserInputEnabled:false"); }

void VideoPlayer::setStyle(StyleType style) { record(style == StyleType::NONE ? "setStyle:none" : "setStyle:default"); }

void VideoPlayer::setFullScreenEnabled(bool enabled) {
  m_fullScreen = enabled;
  record(enabled ? "setFullScreenEnabled:true" : "setFullScreenEnabled:false");
}

void VideoPlayer::setKeepAspectRatioEnabled(bool enabled) {
  m_keepAspectRatio = enabled;
  record(enabled ? "setKeepAspectRatioEnabled:true" : "setKeepAspectRatioEnabled:false");
}

void VideoPlayer::fire(EventType type) {
  // The callback may release the player, so a reference is held while it runs.
  RefPtr<Widget> keep(this);
  if (m_callback) m_callback(this, type);
}

void VideoPlayer::play() {
  record("play");
  // The call is recorded even with no source, but the state stays and no event is sent.
  if (m_fileName.empty() && m_url.empty()) return;
  m_playing = true;
  m_paused = false;
  fire(EventType::PLAYING);
}

void VideoPlayer::pause() {
  Widget::pause();
  // The node pauses either way, but a video that isn't playing gets no record or event.
  if (!m_playing) return;
  record("pause");
  m_playing = false;
  m_paused = true;
  fire(EventType::PAUSED);
}

void VideoPlayer::resume() {
  Widget::resume();
  // Only a paused video resumes; one that was stopped or never started stays as it is when the
  // node comes back.
  if (!m_paused) return;
  record("resume");
  m_playing = true;
  m_paused = false;
  fire(EventType::PLAYING);
}

void VideoPlayer::stop() {
  record("stop");
  // Read before the flags are cleared, so STOPPED is sent for a paused video too but not for a
  // second stop.
  const bool wasPlaying = m_playing || m_paused;
  m_playing = false;
  m_paused = false;
  if (wasPlaying) fire(EventType::STOPPED);
}

void VideoPlayer::seekTo(float seconds) {
  char buffer[48];
  // %g drops trailing zeros: 12.5 is recorded as "seekTo:12.5" and 3 as "seekTo:3".
  std::snprintf(buffer, sizeof buffer, "seekTo:%g", static_cast<double>(seconds));
  record(buffer);
}

void VideoPlayer::notifyCompleted() {
  if (!m_playing) return;
  // A looping video still counts as playing after its end, so COMPLETED can come once per round.
  if (!m_looping) m_playing = false;
  fire(EventType::COMPLETED);
}

}  // namespace ui
}  // namespace tovix2d
