// One IGES entity of the current record: its directory entry in pass 1, its parameter lines
// in pass 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orfiles {

struct Session;

void PutIgesEntity(Session& s, int32_t type, int32_t form, int32_t matrix,
                   const std::vector<std::string>& tokens);
// The directory number the next entity will have.
int32_t NextIgesEntry(const Session& s);

}  // namespace orfiles
