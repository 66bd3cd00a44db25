#pragma once

#include "desktop/Fade.h"
#include "support/display.h"

#include <QProcess>

#include <gtest/gtest.h>

// xcompmgr on the test display, from start() until stop() or the end of the
// object: window opacity shows only while a compositing manager runs.
class RunningCompositor {
public:
    // Starts xcompmgr and waits until the program sees it; records a test
    // failure when it does not come up.
    bool start()
    {
        m_process.setProgram(QStringLiteral("xcompmgr"));
        // It reports every window that goes while it draws it; nothing to act on.
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(kDeadlineMs)) {
            ADD_FAILURE() << "xcompmgr did not start: " << m_process.errorString().toStdString();
            return false;
        }
        if (!waitFor([] { return desktop::canFade(); }, kDeadlineMs)) {
            ADD_FAILURE() << "xcompmgr runs, but no compositing manager shows on the display";
            return false;
        }
        return true;
    }

    // Ends xcompmgr and waits until the program sees it gone.
    bool stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(kDeadlineMs)) {
                m_process.kill();
                m_process.waitForFinished(kDeadlineMs);
            }
        }
        const bool gone = waitFor([] { return !desktop::canFade(); }, kDeadlineMs);
        EXPECT_TRUE(gone) << "a compositing manager still shows after xcompmgr ended";
        return gone;
    }

    ~RunningCompositor() { stop(); }

private:
    static constexpr int kDeadlineMs = 10000;
    QProcess m_process;
};
