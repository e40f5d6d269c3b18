// The full-screen dialog that names the drawing to translate, or picks up to 50 drawings and
// an output directory for a batch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "control/selector_state.h"

namespace orfiles {

struct Session;

// Status 0 (chosen) or 27 (abandoned). Mode kSelectOne returns the path in name; a message
// from the caller (why the last choice was refused) is shown on the form.
void FileSelector(Session& s, int16_t& mode, std::string& name, std::string_view message = {});

}  // namespace orfiles
