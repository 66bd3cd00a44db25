/*
 * Readies file types and the dialog watch, then registers the application object, its menu bar and
 * two menu commands.
 */
#include "Startup.h"

#include "App.h"
#include "FileTypes.h"
#include "MenuBar1.h"
#include "desktop/ModalDialogs.h"

void Startup()
{
    FileTypes::Initialize();
    // Before anything can show a message.
    desktop::watchModalDialogs();
    // Static, so the object whose address goes to the framework outlives this function.
    static App app;
    app.setMenuBar(MenuBar1::instance());
    fw::registerApplication(&app);
    app.bindMenuCommand(QStringLiteral("Preferences"), [] { return App::instance()->Preferences_Action(); });
    app.bindMenuCommand(QStringLiteral("AboutMenu"), [] { return App::instance()->AboutMenu_Action(); });
}
