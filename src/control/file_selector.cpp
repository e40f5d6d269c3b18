// The file selector: the form, then the list, until a file is chosen, a batch accepted or
// the dialog abandoned.
#include "control/file_selector.h"

#include <string>
#include <string_view>

#include "console/screen.h"
#include "control/selector_parts.h"
#include "session/session.h"

namespace orfiles {

using namespace selector;

void FileSelector(Session& s, int16_t& mode, std::string& name, std::string_view message) {
    Dialog d;
    d.mode = mode == kSelectBatch ? kSelectBatch : kSelectOne;
    d.mouse = s.startup.MousePresent == 1;
    s.Status = 0;
    if (!RunForm(s, d, message)) {
        s.Status = kAbandoned;
        s.selector.SelectedCount = 0;
    } else if (s.selector.FileList.empty()) {
        ShowNoDrawings(s, kFormMessageRow);
        s.Status = kAbandoned;
    } else {
        RunList(s, d);
    }
    if (d.mouse) MouseHide(s.console);
    if (d.mode == kSelectOne && s.Status == 0) name = d.result;
}

}  // namespace orfiles
