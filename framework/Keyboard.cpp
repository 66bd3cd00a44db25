/*
 * Reports the Control key's live state from Qt, unless a test hook is installed, in which case the
 * hook's answer replaces the query.
 */
#include "Keyboard.h"
#include "TestHooks.h"

#include <QGuiApplication>

namespace fw {
namespace {

std::function<bool()>& controlKeyHook()
{
    static std::function<bool()> hook;
    return hook;
}

}  // namespace

void testhooks::setControlKeyHook(std::function<bool()> hook) { controlKeyHook() = std::move(hook); }

bool Keyboard::AsyncControlKey()
{
    if (const auto hook = controlKeyHook())
        return hook();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

}  // namespace fw
