// Inputs that once broke a reader or a writer, kept as fixtures: each goes to every output and
// ends with a result of its own, never with a signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace orfiles {
namespace {

TEST(CrashFixtures, EndCleanlyInEveryOutput) {
    const std::filesystem::path dir = std::string(ORFILES_TEST_FIXTURES) + "/crashes";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string in = entry.path().string();
        // The name says the input format: eps-huge-extents.odw is a native drawing.
        const std::string from = entry.path().extension().string().substr(1);
        ++files;
        for (const char* to : {"odw", "qf3", "dxf", "iges", "eps", "gem", "plot", "rib", "cadman"}) {
            if (from == to) continue;
            SCOPED_TRACE(entry.path().filename().string() + " to " + to);
            test::TempDir out;
            const test::Outcome o = test::RunOrfiles(
                {"convert", "-q", "--from", from, "--to", to, in, "-o", out / "out"});
            EXPECT_EQ(o.signal, 0);
            EXPECT_TRUE(o.status == 0 || o.status == 1) << o.status << " " << o.err;
        }
    }
    EXPECT_GT(files, 0u);
}

}  // namespace
}  // namespace orfiles
