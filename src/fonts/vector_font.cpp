#include "fonts/vector_font.h"

#include "session/session.h"

namespace orfiles {

// Font files are not read by this build yet: the font in memory stays as it is, as after a
// failed load, and nobody acts on the status.
void LoadFont(Session& s, int16_t& fontNumber, int16_t& status) {
    (void)s;
    (void)fontNumber;
    status = 27;
}

}  // namespace orfiles
