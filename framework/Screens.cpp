#include "Screens.h"

#include "Dispatch.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace fw {
namespace {

std::vector<QScreen*> orderedScreens()
{
    std::vector<QScreen*> screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return screens;
    screens.push_back(primary);
    std::vector<QScreen*> others;
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary)
            others.push_back(s);
    std::sort(others.begin(), others.end(), [](QScreen* a, QScreen* b) {
        const QRect ga = a->geometry();
        const QRect gb = b->geometry();
        return ga.x() != gb.x() ? ga.x() < gb.x() : ga.y() < gb.y();
    });
    screens.insert(screens.end(), others.begin(), others.end());
    return screens;
}

// Gathers the signals of one change of the screens into one timeout. Qt
// brings a change as several signals (a screen added, the main screen moved,
// another screen's geometry), and in the middle of them its screen list may be
// half updated.
class ScreenWatch : public QObject {
public:
    explicit ScreenWatch(QGuiApplication* application) : QObject(application)
    {
        settled.setSingleShot(true);
        settled.setInterval(0);
        connect(application, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            watch(screen);
            settled.start();
        });
        connect(application, &QGuiApplication::screenRemoved, this, [this] { settled.start(); });
        connect(application, &QGuiApplication::primaryScreenChanged, this, [this] { settled.start(); });
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
    }

    // The application's watch, made on first use and gone with the application.
    static ScreenWatch& of(QGuiApplication* application)
    {
        static QPointer<ScreenWatch> watch;
        if (!watch)
            watch = new ScreenWatch(application);
        return *watch;
    }

    QTimer settled;

private:
    void watch(QScreen* screen)
    {
        connect(screen, &QScreen::geometryChanged, this, [this] { settled.start(); });
    }
};

}  // namespace

void onScreensChanged(QObject* receiver, std::function<void()> handler)
{
    if (!qGuiApp || !receiver)
        return;
    QObject::connect(&ScreenWatch::of(qGuiApp).settled, &QTimer::timeout, receiver,
                     [handler = std::move(handler)] { dispatch(handler); });
}

int ScreenCount() { return static_cast<int>(orderedScreens().size()); }

ScreenInfo Screen(int index)
{
    const auto screens = orderedScreens();
    if (index < 0 || index >= static_cast<int>(screens.size()))
        return {};
    const QRect g = screens[static_cast<size_t>(index)]->geometry();
    return {g.x(), g.y(), g.width(), g.height(), screens[static_cast<size_t>(index)]->depth()};
}

}  // namespace fw
