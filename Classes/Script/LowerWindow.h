#pragma once

// The base of the older windows on the lower screen. This form draws nothing: it keeps the
// text it was given, whether it is open and whether the wait icon shows.
class LowerWindow {
public:
  virtual ~LowerWindow() = default;

  bool IsOpen() const { return m_open; }
  const unsigned char* Text() const { return m_text; }
  bool HasIcon() const { return m_icon; }

protected:
  bool m_open = false;
  const unsigned char* m_text = nullptr;  // message text code, owned by the message group
  bool m_icon = false;
};
