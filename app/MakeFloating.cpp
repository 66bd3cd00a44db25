/*
 * Creates a fresh group each call, leaving `w` in it.
 */
#include "MakeFloating.h"

#include "desktop/WindowGroup.h"
#include "framework/Window.h"

void MakeFloating(fw::Window* w, int level, std::shared_ptr<desktop::WindowGroup>& group)
{
    group = desktop::WindowGroup::create(0);
    group->setLevel(desktop::WindowGroup::LevelForKey(level));
    group->addWindow(w);
}
