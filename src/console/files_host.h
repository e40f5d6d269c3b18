// Pieces shared by the file service sources: handle lookup, host error codes, the directory
// scan behind listings and existence checks.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/files.h"

namespace orfiles {

constexpr size_t kLineBufferBytes = 64 * 1024;  // read-ahead of one line buffer
constexpr size_t kWriteFlushBytes = 64 * 1024;  // pending output handed to the host at once
constexpr int16_t kFirstFileHandle = 5;         // 0..4 are the DOS standard handles

// DOS error codes the services report.
constexpr int16_t kDosFileNotFound = 2;
constexpr int16_t kDosPathNotFound = 3;
constexpr int16_t kDosTooManyOpenFiles = 4;
constexpr int16_t kDosAccessDenied = 5;
constexpr int16_t kDosInvalidHandle = 6;
constexpr int16_t kDosInvalidAccess = 12;
constexpr int16_t kDosInvalidDrive = 15;
constexpr int16_t kDosReadFault = 30;

// The open handle, or nullptr for handle 0, the standard handles and unknown numbers.
OpenHandle* FindHandle(FileServices& f, int16_t handle);
const OpenHandle* FindHandle(const FileServices& f, int16_t handle);

// Writes the pending bytes; false (and writeFailed set) when the host refused some of them.
bool FlushPending(OpenHandle& h);

// DOS code for a failed open or create of hostPath.
int16_t DosOpenError(int hostErrno, const std::string& hostPath);

// The host directory holding hostPath ("." for a bare name).
std::string HostParent(const std::string& hostPath);

// A DOS name split at its last "\", "/" or ":": the directory part keeps its separator.
struct DosNameParts {
    std::string_view directory;
    std::string_view name;
};
DosNameParts SplitDosName(std::string_view dosName);

// Free bytes of the file system holding hostPath, cut to 32 bits; the override wins.
int32_t FreeBytesAt(const FileServices& f, const std::string& hostPath);

// DOS packed date and time of a host time stamp (local time, clamped to 1980..2107).
void DosDateTime(time_t when, uint16_t& date, uint16_t& time);

}  // namespace orfiles
