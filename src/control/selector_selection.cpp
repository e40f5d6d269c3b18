// The files a batch has chosen so far: entry 0 is the output directory, entries 1 to the
// count the chosen files in the order they were chosen.
#include <algorithm>
#include <string>
#include <string_view>

#include "control/selector_parts.h"

namespace orfiles::selector {

namespace {

// The count as far as the table can hold it.
int Count(const SelectorState& st) {
    return std::clamp<int>(st.SelectedCount, 0, kMaxSelected);
}

}  // namespace

bool IsSelected(const SelectorState& st, std::string_view fullPath) {
    for (int i = 1; i <= Count(st); ++i) {
        if (st.SelectedFiles[static_cast<size_t>(i)] == fullPath) return true;
    }
    return false;
}

bool AddSelected(SelectorState& st, const std::string& fullPath) {
    const int count = Count(st);
    if (count >= kMaxSelected) return false;
    st.SelectedCount = static_cast<int16_t>(count + 1);
    st.SelectedFiles[static_cast<size_t>(count + 1)] = fullPath;
    return true;
}

void RemoveSelected(SelectorState& st, std::string_view fullPath) {
    const int count = Count(st);
    for (int i = 1; i <= count; ++i) {
        if (st.SelectedFiles[static_cast<size_t>(i)] != fullPath) continue;
        // The later ones move up.
        for (int j = i; j < count; ++j) {
            st.SelectedFiles[static_cast<size_t>(j)] = st.SelectedFiles[static_cast<size_t>(j + 1)];
        }
        st.SelectedFiles[static_cast<size_t>(count)].clear();
        st.SelectedCount = static_cast<int16_t>(count - 1);
        return;
    }
}

}  // namespace orfiles::selector
