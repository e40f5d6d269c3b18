// The format codes of the translator, their file extensions, and the readers and writers
// that serve them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orfiles {

struct Session;

namespace format {
constexpr int16_t Hpgl = 1;
constexpr int16_t Text = 2;
constexpr int16_t Xy = 3;
constexpr int16_t Iges = 4;
constexpr int16_t Dxf = 5;
constexpr int16_t Gem = 9;
constexpr int16_t PostScript = 10;
constexpr int16_t Quillform2D = 11;
constexpr int16_t Quillform3D = 12;
constexpr int16_t OrreryDraw = 13;
constexpr int16_t Plot = 14;
constexpr int16_t RenderMan = 15;
constexpr int16_t Cadman = 16;
constexpr int16_t Count = 17;
}  // namespace format

// File extension of a format code ("" for XY coordinates and unknown codes).
std::string_view FormatExtension(int16_t code);

using FormatPass = void (*)(Session&);
// nullptr while the reader or writer of a format is not part of this build.
FormatPass ReaderFor(int16_t inputFormat);
FormatPass WriterFor(int16_t outputFormat);

// A format as the menus choose it: its code, display name and what it does to the 3-D flag.
enum class ThreeDEffect { Off, On, Unchanged };
struct FormatChoice {
    std::string_view option;  // the command-line name
    int16_t code;
    std::string_view name;
    ThreeDEffect threeD;
};
std::optional<FormatChoice> InputFormatByOption(std::string_view option);
std::optional<FormatChoice> OutputFormatByOption(std::string_view option);
std::string_view InputOptionsText();
std::string_view OutputOptionsText();

}  // namespace orfiles
