#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// The platform video view. Headless it plays nothing: it keeps its settings and state and
// records every call in order (for example "setFileName:intro.mp4", "play"), so that tests
// can assert on what was asked. A host may report the end of a video with notifyCompleted.
class VideoPlayer : public Widget {
public:
  enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED, ERROR };
  enum class StyleType { DEFAULT, NONE };
  using VideoPlayerCallback = std::function<void(Ref*, EventType)>;

  static VideoPlayer* create();
  bool init() override;

  void setFileName(const std::string& fileName);
  const std::string& getFileName() const { return m_fileName; }
  void setURL(const std::string& url);
  const std::string& getURL() const { return m_url; }
  void setLooping(bool looping);
  bool isLooping() const { return m_looping; }
  void setUserInputEnabled(bool enabled);
  void setStyle(StyleType style);
  void setFullScreenEnabled(bool enabled);
  bool isFullScreenEnabled() const { return m_fullScreen; }
  void setKeepAspectRatioEnabled(bool enabled);
  bool isKeepAspectRatioEnabled() const { return m_keepAspectRatio; }

  void play();
  // Also the node's pause and resume: a player leaving the scene pauses its video, and
  // coming back resumes it; only changes of the playback are recorded.
  void pause() override;
  void resume() override;
  void stop();
  void seekTo(float seconds);
  bool isPlaying() const { return m_playing; }

  void addEventListener(const VideoPlayerCallback& callback) { m_callback = callback; }
  // The platform's report that the video reached its end.
  void notifyCompleted();

  const std::vector<std::string>& getRecordedCalls() const { return m_calls; }

private:
  void record(const std::string& call) { m_calls.push_back(call); }
  void fire(EventType type);

  std::string m_fileName;
  std::string m_url;
  bool m_looping = false;
  bool m_fullScreen = false;
  bool m_keepAspectRatio = false;
  bool m_playing = false;
  bool m_paused = false;
  VideoPlayerCallback m_callback;
  std::vector<std::string> m_calls;
};

}  // namespace ui
}  // namespace tovix2d
