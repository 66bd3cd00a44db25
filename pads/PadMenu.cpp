#include "PadWindow.h"

#include "MenuBar1.h"
#include "framework/Application.h"
#include "framework/ContextMenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>

// The pads' right-click menu stands in for the menu bar and the desktop's
// application menu: the menu bar's commands, "Preferences..." and the quit
// command; and, since the pads have no title bar, the close box.
void PadWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = fw::buildContextMenu(*MenuBar1::instance(), this);

    const QString preferences = QStringLiteral("Preferences");
    QAction* action = menu->addAction(QStringLiteral("Preferences..."));
    fw::Application* application = fw::currentApplication();
    action->setEnabled(application && application->hasMenuCommand(preferences));
    connect(action, &QAction::triggered, action, [preferences] {
        if (fw::Application* app = fw::currentApplication())
            app->runMenuCommand(preferences);
    });

    QAction* quit = menu->addAction(QStringLiteral("Quit Corvane"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setShortcutVisibleInContextMenu(true);
    connect(quit, &QAction::triggered, quit, [] { fw::Quit(0); });

    menu->addSeparator();
    QAction* close = menu->addAction(QStringLiteral("Close"));
    connect(close, &QAction::triggered, this, [this] { Close(); });

    menu->popup(event->globalPos());
}
