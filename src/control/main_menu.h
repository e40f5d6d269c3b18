// The main loop of the menu program: input and output format menus, the translation menu,
// single and batch translations, and the two ways out.
#pragma once

#include <string>

namespace orfiles {

struct Session;

struct MenuExit {
    bool runOrreryDraw = false;  // replace the program by Orrery Draw
    std::string argument;        // the drawing it is started with
};

MenuExit RunMainLoop(Session& s);
// One pass of the translation menu for the chosen formats; Status 26 "Return to main menu",
// 27 Esc, 0 after a translation.
void TranslationMenu(Session& s);
void TranslateBatch(Session& s);
// The translations of the files chosen for a batch (SelectedFiles 1..SelectedCount, the
// output directory in entry 0).
void TranslateSelectedFiles(Session& s);
// Shows the messages of "Terminate and Return"; true when Orrery Draw can be started.
bool PrepareOrreryDraw(Session& s);
// Replaces the program by Orrery Draw; comes back only when that fails, after its message.
void StartOrreryDraw(const std::string& argument);

}  // namespace orfiles
