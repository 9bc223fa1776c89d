#include "App/LibraryHooks.h"

#include <string>

#include "Corvane/Ui/Utils.h"
#include "Expansion/ResourceDownload.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"

namespace {

// The expansion download's error text: the detail message in the macro place of the message.
std::string DownloadMessage(int group, int file, int number, int detail) {
  const auto g = static_cast<unsigned char>(group);
  const auto f = static_cast<unsigned char>(file);
  if (const unsigned char* text = GetMessageStartPoint(g, f, static_cast<unsigned short>(detail))) {
    SetMcrMesBuf_ExitMsg(text, 0);
  }
  return Corvane::Ui::Utils::message(g, f, static_cast<unsigned short>(number));
}

}  // namespace

void ConnectLibraryHooks() { ResourceDownload::setMessageHook(DownloadMessage); }
