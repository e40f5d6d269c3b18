// Running the native reader and writer on text in tests.
#pragma once

#include <string>

#include "native/native_reader.h"
#include "native/native_writer.h"
#include "support/test_support.h"

namespace orfiles::test {

// Reads the text as a native drawing into a freshly reset store.
inline void ReadNative(Session& s, const std::string& text) {
    TempDir dir;
    WriteFile(dir / "in.odw", text);
    ResetStore(s);
    int16_t error = 0;
    OpenFile(s.files, dir / "in.odw", 0, s.translation.InputHandle, error);
    ReadNativeDrawing(s);
    CloseFile(s.files, s.translation.InputHandle);
    s.translation.InputHandle = 0;
}

// Writes the store as a native drawing and returns the file's bytes.
inline std::string WriteNative(Session& s) {
    TempDir dir;
    s.translation.OutputName = dir / "out.qf2";
    int16_t error = 0;
    CreateFile(s.files, s.translation.OutputName, 0, s.translation.OutputHandle, error);
    WriteNativeDrawing(s);
    CloseFile(s.files, s.translation.OutputHandle);
    s.translation.OutputHandle = 0;
    return ReadFile(dir / "out.qf2");
}

}  // namespace orfiles::test
