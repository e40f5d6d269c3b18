#include "fonts/vector_font.h"

#include "session/session.h"

namespace orfiles {

// Texts are not drawn as strokes by this build yet.
void DrawVectorText(Session& s) { (void)s; }

}  // namespace orfiles
