/*
 * Keeps a log of web view calls together with the current address and a count of earlier ones. The
 * three load methods record first and then go through navigate, where a callback may refuse the
 * address.
 */
#include "tovix2d/ui/WebView.h"

namespace tovix2d {
namespace ui {

WebView* WebView::create() { return createAutoreleased<WebView>(); }

bool WebView::init() { return Widget::init(); }

void WebView::navigate(const std::string& url) {
  // A refused load leaves address and history alone, though its call is already in the log. With
  // no callback set, loads go ahead.
  if (m_shouldStartLoading && !m_shouldStartLoading(this, url)) return;
  // The first address adds no history: after two loads of non-empty addresses the count is 1 and
  // canGoBack is true.
  if (!m_url.empty()) ++m_history;
  m_url = url;
}

void WebView::loadURL(const std::string& url) {
  record("loadURL:" + url);
  navigate(url);
}

void WebView::loadFile(const std::string& fileName) {
  record("loadFile:" + fileName);
  navigate(fileName);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  // Logs the page's length in bytes instead of its text: nine bytes with no base address give
  // "loadHTMLString:9:".
  record("loadHTMLString:" + std::to_string(html.size()) + ":" + baseURL);
  navigate(baseURL);
}

void WebView::reload() { record("reload"); }

void WebView::stopLoading() { record("stopLoading"); }

void WebView::goBack() {
  record("goBack");
  // The count stops at 0, so surplus calls are merely recorded.
  if (m_history > 0) --m_history;
}

void WebView::goForward() { record("goForward"); }

void WebView::evaluateJS(const std::string& js) { record("evaluateJS:" + js); }

void WebView::setScalesPageToFit(bool scales) { record(scales ? "setScalesPageToFit:true" : "setScalesPageToFit:false"); }

}  // namespace ui
}  // namespace tovix2d
