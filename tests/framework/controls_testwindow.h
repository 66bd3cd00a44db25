#pragma once

// A window for the control tests: it makes the controls a test asks for, in
// the framework's fixed build order, and is closed and gone when the test ends.

#include "framework/Window.h"
#include "support/display.h"

#include <QPointer>
#include <QRect>
#include <functional>

class TestWindow : public fw::Window {
public:
    using Maker = std::function<void(TestWindow&)>;

    explicit TestWindow(Maker makeControls) : m_makeControls(std::move(makeControls)) {}

    void Layout() override
    {
        setTitle(QStringLiteral("control test"));
        setFrame(0);
        setGeometry(QRect(200, 150, 480, 360));
    }
    void CreateControls() override
    {
        if (m_makeControls)
            m_makeControls(*this);
    }

    // Makes a control of class C, adds it under its name and places it.
    template <class C>
    C* add(const QString& name, QRect bounds, int index = -1)
    {
        auto* control = new C(index);
        addControl(control, name, index);
        control->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        return control;
    }

private:
    Maker m_makeControls;
};

// Builds a TestWindow and, at the end of the scope, closes it and waits until
// it is deleted, so no test leaves a window behind.
class ScopedTestWindow {
public:
    explicit ScopedTestWindow(TestWindow::Maker makeControls) : m_window(new TestWindow(std::move(makeControls)))
    {
        fw::buildWindow(m_window);
    }
    ~ScopedTestWindow()
    {
        if (m_window && !m_window->isClosed())
            m_window->Close();
        waitFor([this] { return m_window.isNull(); });
    }
    ScopedTestWindow(const ScopedTestWindow&) = delete;
    ScopedTestWindow& operator=(const ScopedTestWindow&) = delete;

    TestWindow* operator->() const { return m_window; }
    TestWindow* get() const { return m_window; }

private:
    QPointer<TestWindow> m_window;
};
