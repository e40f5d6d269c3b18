#include "store/reader_report.h"

namespace orfiles {

namespace {

// However many kinds a strange file names, the summary stays one line.
constexpr size_t kMaxKindsNamed = 16;

}  // namespace

void NoteNotOfFormat(ReaderReport& r) {
    r.notOfFormat = true;
}

void NotePassedOver(ReaderReport& r, std::string_view kindName) {
    ++r.passedOverTotal;
    for (auto& [name, count] : r.passedOver) {
        if (name == kindName) {
            ++count;
            return;
        }
    }
    if (r.passedOver.size() < kMaxKindsNamed) r.passedOver.emplace_back(kindName, 1);
}

std::string PassedOverSummary(const ReaderReport& r) {
    if (r.passedOverTotal == 0) return {};
    std::string text = std::to_string(r.passedOverTotal) + " passed over (";
    int32_t named = 0;
    for (size_t i = 0; i < r.passedOver.size(); ++i) {
        if (i > 0) text += ", ";
        text += r.passedOver[i].first + " " + std::to_string(r.passedOver[i].second);
        named += r.passedOver[i].second;
    }
    if (named < r.passedOverTotal) text += ", others " + std::to_string(r.passedOverTotal - named);
    return text + ")";
}

}  // namespace orfiles
