/*
 * Runs pending non-input events once, through Qt's processEvents.
 */
#include "EventLoop.h"

#include <QCoreApplication>

namespace fw {

void yieldToEventLoop() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace fw
