/*
 * Recognises application-modal top-level windows and finds a shown one other than a given widget.
 */
#include "ShownDialogs.h"

#include <QApplication>
#include <QWidget>

namespace desktop {

bool isModalDialog(const QWidget& widget)
{
    return widget.isWindow() && widget.windowModality() == Qt::ApplicationModal;
}

const QWidget* otherModalDialog(const QWidget& leaving)
{
    // With several such windows, the first in topLevelWidgets order is returned.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != &leaving && widget->isVisible() && isModalDialog(*widget))
            return widget;
    }
    return nullptr;
}

}  // namespace desktop
