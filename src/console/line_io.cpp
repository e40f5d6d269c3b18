// Line reading through the four line buffers, raw block reads, and line writing with CR LF.
// Text files end at the first character 26, which the reader never consumes and the writer
// always puts last.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "console/files.h"
#include "console/files_host.h"

namespace orfiles {

namespace {

constexpr char kEndOfFile = 26;

// Reads the next block into the buffer: the byte count, or -1 for a host error.
ssize_t Refill(FileServices& f, LineBuffer& b) {
    b.pos = 0;
    b.valid = 0;
    OpenHandle* h = FindHandle(f, b.handle);
    if (h == nullptr) return -1;
    if (!h->pending.empty()) FlushPending(*h);  // a read/write handle reads what it wrote
    ssize_t n;
    do {
        n = read(h->fd, b.data.data(), b.data.size());
    } while (n < 0 && errno == EINTR);
    if (n > 0) b.valid = static_cast<size_t>(n);
    return n;
}

LineBuffer* FindLineBuffer(FileServices& f, int16_t handle) {
    if (handle == 0) return nullptr;
    for (LineBuffer& b : f.LineBuffers) {
        if (b.handle == handle) return &b;
    }
    return nullptr;
}

// The first LF or end-of-file character in [p, end), or end. Drawing lines are short: a
// plain scan of the first bytes finds most line ends sooner than a library search.
const char* FindLineEnd(const char* p, const char* end) {
    const char* quick = end - p > 24 ? p + 24 : end;
    for (; p < quick; ++p)
        if (*p == '\n' || *p == kEndOfFile) return p;
    if (p == end) return end;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* stop = lf != nullptr ? lf : end;
    const char* eof =
        static_cast<const char*>(std::memchr(p, kEndOfFile, static_cast<size_t>(stop - p)));
    return eof != nullptr ? eof : stop;
}

// Appends the bytes of [p, end) without CR, at most up to capacity. Returns where it
// stopped: end, or the first byte that did not fit.
const char* AppendWithoutCr(const char* p, const char* end, size_t capacity, std::string& text) {
    while (p < end) {
        const char* cr =
            static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
        const char* run = cr != nullptr ? cr : end;
        size_t room = capacity - std::min(capacity, text.size());
        size_t length = static_cast<size_t>(run - p);
        if (length > room) {
            text.append(p, room);
            return p + room;
        }
        text.append(p, length);
        p = run;
        if (cr != nullptr) ++p;  // CR is dropped even when the text is full
    }
    return end;
}

// Everything is buffered: CR LF go straight behind the text, a closing character 26 after them.
void Write(FileServices& f, std::string_view text, bool lineEnd, int16_t handle, int16_t& error) {
    if (handle == 0) {
        error = kFileNoHandle;
        return;
    }
    OpenHandle* h = FindHandle(f, handle);
    if (h == nullptr || h->writeFailed) {
        error = kFileFailed;
        return;
    }
    if (!h->writable) {
        error = kDosAccessDenied;
        return;
    }
    bool heldBack = !text.empty() && text.back() == kEndOfFile;
    if (heldBack) text.remove_suffix(1);
    h->pending.append(text);
    if (lineEnd) h->pending.append("\r\n");
    if (heldBack) h->pending.push_back(kEndOfFile);
    bool written = h->pending.size() < kWriteFlushBytes || FlushPending(*h);
    error = written ? kFileOk : kFileFailed;
}

// Most drawing lines lie whole in the buffer, end in LF (or CR LF) and hold no other CR:
// they are taken in one scan.
bool TakeShortLine(LineBuffer& b, size_t room, std::string& text) {
    const char* start = b.data.data() + b.pos;
    const char* limit = b.data.data() + b.valid;
    const char* p = start;
    bool cr = false;
    for (; p < limit; ++p) {
        const char c = *p;
        if (c == '\n') break;
        if (c == kEndOfFile) return false;
        if (c == '\r') cr = true;
    }
    if (p == limit) return false;
    const char* end = p;
    if (end > start && end[-1] == '\r') --end;
    if (cr && std::memchr(start, '\r', static_cast<size_t>(end - start)) != nullptr) return false;
    const auto length = static_cast<size_t>(end - start);
    if (length > room) return false;
    text.assign(start, length);
    b.pos = static_cast<size_t>(p + 1 - b.data.data());
    return true;
}

// Looks ahead so that the caller learns of the end together with the last line.
void LookAhead(FileServices& f, LineBuffer& b, int16_t& status) {
    if (b.pos >= b.valid && Refill(f, b) <= 0) {
        status = kFileEnd;
    } else if (b.data[b.pos] == kEndOfFile) {
        status = kFileEnd;
    }
}

}  // namespace

void ReadLine(FileServices& f, int capacity, std::string& text, int16_t handle, int16_t& status) {
    LineBuffer* b = FindLineBuffer(f, handle);
    if (b == nullptr) {
        status = kFileFailed;
        return;
    }
    size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;
    text.clear();
    status = kFileOk;
    f.lastLineCut = false;
    if (TakeShortLine(*b, room, text)) {
        LookAhead(f, *b, status);
        return;
    }
    for (;;) {
        if (b->pos >= b->valid) {
            ssize_t n = Refill(f, *b);
            if (n < 0) {
                status = kFileFailed;
                return;
            }
            if (n == 0) {
                status = kFileEnd;
                return;
            }
        }
        const char* start = b->data.data() + b->pos;
        const char* limit = b->data.data() + b->valid;
        const char* segment = FindLineEnd(start, limit);
        const char* lf = segment < limit && *segment == '\n' ? segment : nullptr;
        const char* eof = segment < limit && *segment == kEndOfFile ? segment : nullptr;
        const char* stop = AppendWithoutCr(start, segment, room, text);
        b->pos = static_cast<size_t>(stop - b->data.data());
        if (stop < segment) {  // the text is full: the rest comes with the next call
            f.lastLineCut = true;
            break;
        }
        if (eof != nullptr) {
            status = kFileEnd;
            return;
        }
        if (lf != nullptr) {
            ++b->pos;
            break;
        }
    }
    LookAhead(f, *b, status);
}

void ReadBlock(FileServices& f, void* buffer, int count, int& bytesRead, int16_t handle,
               int16_t& error) {
    bytesRead = 0;
    OpenHandle* h = FindHandle(f, handle);
    if (h == nullptr) {
        error = kDosInvalidHandle;
        return;
    }
    if (!h->pending.empty()) FlushPending(*h);
    error = kFileOk;
    char* out = static_cast<char*>(buffer);
    while (bytesRead < count) {
        ssize_t n = read(h->fd, out + bytesRead, static_cast<size_t>(count - bytesRead));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = kDosReadFault;
            return;
        }
        if (n == 0) return;
        bytesRead += static_cast<int>(n);
    }
}

void WriteString(FileServices& f, std::string_view text, int16_t handle, int16_t& error) {
    Write(f, text, false, handle, error);
}

void WriteLine(FileServices& f, std::string_view text, int16_t handle, int16_t& error) {
    Write(f, text, true, handle, error);
}

}  // namespace orfiles
