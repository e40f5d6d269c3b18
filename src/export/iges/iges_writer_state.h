// What the IGES writer counts while its two passes run: the directory pass writes every
// entity's directory entry, the parameter pass its data, and both see the same entities.
#pragma once

#include <cstdint>
#include <string>

namespace orfiles {

struct IgesWriterState {
    int32_t IgesParamPointer = 1;  // pass 1: next parameter line; pass 2: next directory entry
    int32_t IgesLineCount = 0;     // records of the section being written
    std::string pending;           // records not yet handed to the file
};

}  // namespace orfiles
