#include "Dialogs.h"
#include "TestHooks.h"

#include <QApplication>
#include <QMessageBox>

namespace fw {
namespace {

std::function<void(const QString&)>& msgBoxHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

}  // namespace

void testhooks::setMsgBoxHook(std::function<void(const QString& text)> hook) { msgBoxHook() = std::move(hook); }

void MsgBox(const QString& text)
{
    if (const auto hook = msgBoxHook()) {
        hook(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
    // The pads float above every window; the message must not open beneath them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // exec() makes it application-modal.
    box.exec();
}

}  // namespace fw
