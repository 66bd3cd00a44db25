#pragma once

// For tests only: stand-ins for what needs a person at the screen. Each setter
// replaces the real behaviour until it is given an empty function, which
// restores it.

#include "FolderItem.h"

#include <QString>
#include <functional>

namespace fw {

class OpenDialog;

namespace testhooks {

// Receives MsgBox's text in place of the message box.
void setMsgBoxHook(std::function<void(const QString& text)> hook);

// Answers OpenDialog::ShowModal in place of the dialog: the chosen file, nil
// for a cancel; a thrown exception leaves ShowModal. The dialog passed in
// carries the title, captions, filter and folder the program set.
void setOpenDialogHook(std::function<FolderItemPtr(const OpenDialog& dialog)> hook);

// Answers Keyboard::AsyncControlKey in place of the keyboard.
void setControlKeyHook(std::function<bool()> hook);

}  // namespace testhooks
}  // namespace fw
