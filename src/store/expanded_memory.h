// A LIM expanded-memory manager inside the process: 16 KB logical pages, numbered handles
// with 8-byte names, and a 64 KB page frame of four physical pages.
#pragma once

#include <array>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace orfiles {

class ExpandedMemory {
public:
    static constexpr int kPageSize = 16384;
    static constexpr int kPhysicalPages = 4;
    static constexpr int kMaxPages = 2048;
    using Name = std::array<char, 8>;

    // Driver status codes (what the real manager returns in AH).
    static constexpr int kOk = 0;
    static constexpr int kBadHandle = 0x83;
    static constexpr int kNoPages = 0x88;
    static constexpr int kZeroPages = 0x89;
    static constexpr int kBadLogicalPage = 0x8A;
    static constexpr int kBadPhysicalPage = 0x8B;
    static constexpr int kNameNotFound = 0xA0;

    explicit ExpandedMemory(int freePages = kMaxPages, bool installed = true);

    bool Installed() const { return installed_; }
    int UnallocatedPages(int16_t& pages) const;  // function 42h
    int PageFrame(uint16_t& segment) const;      // function 41h
    int Allocate(int pages, int16_t& handle);    // function 43h
    int Map(int physical, int logical, int16_t handle);  // function 44h
    int Deallocate(int16_t handle);              // function 45h
    int SetName(int16_t handle, const Name& name);       // function 53h/01
    int FindName(const Name& name, int16_t& handle) const;  // function 54h/01
    int AllocatedHandles() const;

    // The bytes of physical page p of the frame; an unmapped page shows scratch memory.
    uint8_t* Frame(int physical) { return frame_[static_cast<size_t>(physical)]; }

private:
    struct FreeBytes {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    struct Handle {
        bool allocated = false;
        Name name{};
        // pages * kPageSize bytes from calloc: large blocks come as untouched zero pages, so
        // a 32 MB allocation costs nothing until it is used.
        std::unique_ptr<uint8_t[], FreeBytes> bytes;
        size_t size = 0;
    };
    bool installed_;
    int freePages_;
    std::vector<Handle> handles_;  // handle 0 belongs to the operating system
    std::vector<uint8_t> scratch_;
    std::array<uint8_t*, kPhysicalPages> frame_{};
};

ExpandedMemory::Name HandleName(std::string_view text);

}  // namespace orfiles
