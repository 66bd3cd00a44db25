#pragma once

// Closing the program's single-instance windows at the end of a test.

#include "framework/Window.h"

#include <QPointer>
#include <QWidget>
#include <vector>

// Closes the open window of class W, if any, and remembers it in `closing` so
// that the test can wait until Qt has deleted it.
template <class W>
void closeIfOpen(std::vector<QPointer<QWidget>>& closing)
{
    if (!fw::isOpen<W>())
        return;
    W* window = fw::instance<W>();
    closing.emplace_back(window);
    window->Close();
}
