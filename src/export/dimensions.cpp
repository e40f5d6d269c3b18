#include "export/dimensions.h"

#include "session/session.h"

namespace orfiles {

// Dimension values are drawn with the vector font, which this build does not read yet:
// dimensions are passed over without output until it does.
void EmitLinearDimension(Session& s) {
    (void)s;
}
void EmitAngularDimension(Session& s) {
    (void)s;
}
void EmitRadialDimension(Session& s) {
    (void)s;
}

}  // namespace orfiles
