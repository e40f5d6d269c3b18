#include "store/expanded_memory.h"

#include <algorithm>
#include <cstring>

namespace orfiles {

ExpandedMemory::Name HandleName(std::string_view text) {
    ExpandedMemory::Name n{};
    std::memcpy(n.data(), text.data(), std::min(text.size(), n.size()));
    return n;
}

ExpandedMemory::ExpandedMemory(int freePages, bool installed)
    : installed_(installed),
      freePages_(std::clamp(freePages, 0, kMaxPages)),
      handles_(1),
      scratch_(kPageSize * kPhysicalPages) {
    handles_[0].allocated = true;
    for (int p = 0; p < kPhysicalPages; ++p) frame_[p] = scratch_.data() + p * kPageSize;
}

int ExpandedMemory::UnallocatedPages(int16_t& pages) const {
    pages = static_cast<int16_t>(freePages_);
    return kOk;
}

int ExpandedMemory::PageFrame(uint16_t& segment) const {
    segment = 0xE000;
    return kOk;
}

int ExpandedMemory::Allocate(int pages, int16_t& handle) {
    if (pages <= 0) return kZeroPages;
    if (pages > freePages_) return kNoPages;
    size_t h = 1;
    while (h < handles_.size() && handles_[h].allocated) ++h;
    if (h == handles_.size()) handles_.emplace_back();
    Handle& slot = handles_[h];
    slot.allocated = true;
    slot.name = Name{};
    slot.size = static_cast<size_t>(pages) * kPageSize;
    slot.bytes.reset(static_cast<uint8_t*>(std::calloc(slot.size, 1)));
    if (!slot.bytes) {
        slot = Handle{};
        return kNoPages;
    }
    freePages_ -= pages;
    handle = static_cast<int16_t>(h);
    return kOk;
}

int ExpandedMemory::Map(int physical, int logical, int16_t handle) {
    if (handle <= 0 || static_cast<size_t>(handle) >= handles_.size() ||
        !handles_[handle].allocated)
        return kBadHandle;
    if (physical < 0 || physical >= kPhysicalPages) return kBadPhysicalPage;
    Handle& h = handles_[handle];
    const size_t pages = h.size / kPageSize;
    if (logical < 0 || static_cast<size_t>(logical) >= pages) return kBadLogicalPage;
    frame_[physical] = h.bytes.get() + static_cast<size_t>(logical) * kPageSize;
    return kOk;
}

int ExpandedMemory::Deallocate(int16_t handle) {
    if (handle <= 0 || static_cast<size_t>(handle) >= handles_.size() ||
        !handles_[handle].allocated)
        return kBadHandle;
    Handle& h = handles_[handle];
    // A frame page that showed this handle falls back to scratch memory.
    for (int p = 0; p < kPhysicalPages; ++p) {
        if (frame_[p] >= h.bytes.get() && frame_[p] < h.bytes.get() + h.size)
            frame_[p] = scratch_.data() + p * kPageSize;
    }
    freePages_ += static_cast<int>(h.size / kPageSize);
    h = Handle{};
    return kOk;
}

int ExpandedMemory::SetName(int16_t handle, const Name& name) {
    if (handle <= 0 || static_cast<size_t>(handle) >= handles_.size() ||
        !handles_[handle].allocated)
        return kBadHandle;
    handles_[handle].name = name;
    return kOk;
}

int ExpandedMemory::FindName(const Name& name, int16_t& handle) const {
    for (size_t h = 1; h < handles_.size(); ++h) {
        if (handles_[h].allocated && handles_[h].name == name) {
            handle = static_cast<int16_t>(h);
            return kOk;
        }
    }
    return kNameNotFound;
}

int ExpandedMemory::AllocatedHandles() const {
    return static_cast<int>(std::count_if(handles_.begin() + 1, handles_.end(),
                                          [](const Handle& h) { return h.allocated; }));
}

}  // namespace orfiles
