#pragma once

// Registers the file types, makes the application object with its menu bar and
// binds the menu commands. The framework runs it before its event loop starts.
void Startup();
