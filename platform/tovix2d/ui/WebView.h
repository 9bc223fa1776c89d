#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tovix2d/ui/Widget.h"

namespace tovix2d {
namespace ui {

// The platform web view. Headless it loads nothing: it keeps what it was asked to show and
// records every call in order ("loadURL:https://...", "reload", ...). The load callbacks are
// kept for a host that reports page loads.
class WebView : public Widget {
public:
  using WebViewCallback = std::function<void(WebView*, const std::string&)>;
  using ShouldStartLoading = std::function<bool(WebView*, const std::string&)>;

  static WebView* create();
  bool init() override;

  void loadURL(const std::string& url);
  void loadFile(const std::string& fileName);
  void loadHTMLString(const std::string& html, const std::string& baseURL = "");
  void reload();
  void stopLoading();
  bool canGoBack() const { return m_history > 0; }
  bool canGoForward() const { return false; }
  void goBack();
  void goForward();
  void evaluateJS(const std::string& js);
  void setScalesPageToFit(bool scales);
  const std::string& getLoadedURL() const { return m_url; }

  void setOnShouldStartLoading(const ShouldStartLoading& callback) { m_shouldStartLoading = callback; }
  void setOnDidFinishLoading(const WebViewCallback& callback) { m_didFinishLoading = callback; }
  void setOnDidFailLoading(const WebViewCallback& callback) { m_didFailLoading = callback; }
  void setOnJSCallback(const WebViewCallback& callback) { m_jsCallback = callback; }

  const std::vector<std::string>& getRecordedCalls() const { return m_calls; }

private:
  void record(const std::string& call) { m_calls.push_back(call); }
  void navigate(const std::string& url);

  std::string m_url;
  int m_history = 0;
  ShouldStartLoading m_shouldStartLoading;
  WebViewCallback m_didFinishLoading;
  WebViewCallback m_didFailLoading;
  WebViewCallback m_jsCallback;
  std::vector<std::string> m_calls;
};

}  // namespace ui
}  // namespace tovix2d
