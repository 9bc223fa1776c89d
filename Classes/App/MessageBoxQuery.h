#pragma once

namespace tovix2d {

// Whether one of the Java side's dialogs is on screen. The director asks it first in every
// frame and skips the frame while it answers true: the launch hands it to the director with
// Director::setPlatformDialogQuery(tovix2d::IsShowMessageBox).
bool IsShowMessageBox();

}  // namespace tovix2d
