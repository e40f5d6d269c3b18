#include "control/formats.h"

#include <array>

#include "export/dxf/dxf_writer.h"
#include "export/postscript/ps_writer.h"
#include "export/routers.h"
#include "import/dxf/dxf_reader.h"
#include "native/native_reader.h"
#include "native/native_writer.h"

namespace orfiles {

namespace {

constexpr std::array<std::string_view, format::Count> kExtensions = {
    "",    "PGL", "TXT", "",    "IGS", "DXF", "TIF", "CUT", "PCX",
    "GEM", "EPS", "QF2", "QF3", "ODW", "PLT", "RIB", "V"};

constexpr std::array<FormatChoice, 10> kInputChoices = {{
    {"hpgl", format::Hpgl, "HPGL", ThreeDEffect::Off},
    {"text", format::Text, "TEXT", ThreeDEffect::Unchanged},
    {"xy", format::Xy, "Coordinates", ThreeDEffect::Unchanged},
    {"iges", format::Iges, "IGES", ThreeDEffect::Off},
    {"iges3d", format::Iges, "IGES", ThreeDEffect::On},
    {"dxf", format::Dxf, "DXF", ThreeDEffect::Off},
    {"dxf3d", format::Dxf, "DXF", ThreeDEffect::On},
    {"odw", format::OrreryDraw, "Orrery Draw", ThreeDEffect::Off},
    {"qf2", format::Quillform2D, "Quillform 2-D", ThreeDEffect::Off},
    {"qf3", format::Quillform3D, "Quillform 3-D", ThreeDEffect::On},
}};

constexpr std::array<FormatChoice, 10> kOutputChoices = {{
    {"odw", format::OrreryDraw, "Orrery Draw", ThreeDEffect::Off},
    {"qf2", format::Quillform2D, "Quillform 2-D", ThreeDEffect::Off},
    {"qf3", format::Quillform3D, "Quillform 3-D", ThreeDEffect::On},
    {"iges", format::Iges, "IGES", ThreeDEffect::Unchanged},
    {"gem", format::Gem, "GEM", ThreeDEffect::Off},
    {"dxf", format::Dxf, "DXF", ThreeDEffect::Unchanged},
    {"eps", format::PostScript, "PostScript", ThreeDEffect::Unchanged},
    {"plot", format::Plot, "PLOT", ThreeDEffect::Unchanged},
    {"rib", format::RenderMan, "RIB", ThreeDEffect::Unchanged},
    {"cadman", format::Cadman, "CADMAN", ThreeDEffect::Unchanged},
}};

template <size_t N>
std::optional<FormatChoice> Find(const std::array<FormatChoice, N>& table,
                                 std::string_view option) {
    for (const FormatChoice& c : table)
        if (c.option == option) return c;
    return std::nullopt;
}

}  // namespace

std::string_view FormatExtension(int16_t code) {
    if (code < 0 || code >= format::Count) return "";
    return kExtensions[static_cast<size_t>(code)];
}

FormatPass ReaderFor(int16_t inputFormat) {
    // Codes 6 to 13 are all native drawings; 1 or less runs the HPGL reader.
    if (inputFormat >= 6 && inputFormat <= 13) return ReadNativeDrawing;
    if (inputFormat == format::Dxf) return ReadDxfFile;
    return nullptr;
}

FormatPass WriterFor(int16_t outputFormat) {
    switch (outputFormat) {
        case format::Quillform2D:
        case format::Quillform3D:
        case format::OrreryDraw:
            return WriteNativeDrawing;
        case format::Dxf:
            return WriteDxfDrawing;
        case format::PostScript:
            return WritePostScript;
        default:
            return nullptr;
    }
}

FormatEmitters EmittersFor(int16_t outputFormat) {
    switch (outputFormat) {
        case format::Dxf:
            return {DxfLine, DxfCircleArc, DxfText, DxfFace, DxfGroup};
        case format::PostScript:
            return {PsPolyline, PsArc, PsText, EmitLine, EmitWireGrid};
        case format::Plot:
        case format::Cadman:
            return LineOnlyEmitters(nullptr);
        default:
            return {};
    }
}

std::optional<FormatChoice> InputFormatByOption(std::string_view option) {
    return Find(kInputChoices, option);
}
std::optional<FormatChoice> OutputFormatByOption(std::string_view option) {
    return Find(kOutputChoices, option);
}
std::string_view InputOptionsText() {
    return "hpgl, text, xy, iges, iges3d, dxf, dxf3d, odw, qf2, qf3";
}
std::string_view OutputOptionsText() {
    return "odw, qf2, qf3, iges, gem, dxf, eps, plot, rib, cadman";
}

}  // namespace orfiles
