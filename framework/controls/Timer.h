#pragma once

#include "framework/Control.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace fw {

// A timer that raises Action: once (Mode 1, after which Mode is 0) or every
// Period milliseconds (Mode 2) until Mode is 0. Added to a window, it belongs
// to the window and stops raising Action once the window is closed.
class Timer : public QObject, public Control {
public:
    static constexpr int Off = 0;
    static constexpr int Single = 1;
    static constexpr int Multiple = 2;

    explicit Timer(int index = -1);

    int Mode() const { return m_mode; }
    // Setting the mode a timer already runs in lets it run on undisturbed.
    void setMode(int mode);
    int Period() const { return m_timer.interval(); }
    void setPeriod(int milliseconds);

    std::function<void()> onAction;

protected:
    void identityChanged() override;

private:
    void tick();

    QTimer m_timer;
    int m_mode = Off;
};

}  // namespace fw
