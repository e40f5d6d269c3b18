// The drawings ezdxf makes for the DXF tests (tests/import/ezdxf_drawings.py) and the round
// trip through a native drawing that several of them take.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>

#include "control/driver.h"
#include "control/formats.h"
#include "support/test_support.h"

namespace orfiles::test {

inline std::string EzdxfScript() {
    return std::string(ORFILES_TEST_FIXTURES) + "/../import/ezdxf_drawings.py";
}

// One action of the script (write, dump, compare) on two files.
inline bool RunScript(const std::string& action, const std::string& a, const std::string& b) {
    const std::string command =
        std::string(kPython) + " " + EzdxfScript() + " " + action + " '" + a + "' '" + b + "'";
    return std::system(command.c_str()) == 0;
}

// DXF 3-D to a Quillform 3-D drawing and back to DXF; the screen of a translation that was not
// successful, else "".
inline std::string ThroughQuillform3D(const std::string& drawing, const std::string& native,
                                      const std::string& written) {
    for (const auto& [from, to, in, out] :
         {std::tuple{format::Dxf, format::Quillform3D, drawing, native},
          std::tuple{format::Quillform3D, format::Dxf, native, written}}) {
        TestSession s;
        TranslationState& t = s->translation;
        t.InputFormat = from;
        t.OutputFormat = to;
        t.ThreeD = true;
        t.InputName = in;
        t.OutputName = out;
        TranslateFile(*s);
        if (LastResult(*s) != TranslationResult::Successful) return s.Screen() + " ";
    }
    return {};
}

}  // namespace orfiles::test
