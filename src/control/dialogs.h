// The dialogs of the menus: the numbered menu, the file-name check, and the dialogs that
// choose the input file and name the output file of a single translation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orfiles {

struct Session;

// slots: up to 41 characters each, an empty slot is a blank row. Status 0 with the
// selection (counting non-empty slots from 1), or 27 with selection 0.
void MenuSelect(Session& s, std::string_view title, const std::vector<std::string>& slots,
                int16_t& selection);
// -2 invalid name; else what FileExists says: 1 exists, 0 does not, -1 error.
void CheckFileName(Session& s, std::string_view name, int16_t& result);
// Status 27 on Esc; otherwise the chosen path in name.
void ChooseInputFile(Session& s, int16_t selectorMode, std::string_view defaultExtension,
                     std::string& name);
void ChooseOutputName(Session& s, std::string_view defaultExtension, std::string& name);

}  // namespace orfiles
