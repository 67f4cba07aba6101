#pragma once
// What the desktop program does differently on each system before its window exists. One
// source per system (platform_posix.cpp, platform_win32.cpp), chosen by the build.

namespace pelko::app {

// Prints `text` to where the program was started from and flushes it.
void Print(const char* text);
// The same for the error output.
void PrintError(const char* text);

// Before the application object: the Qt platform this system draws the window best with,
// unless the player named one.
void ChooseQtPlatform();

}  // namespace pelko::app
