// The manual page and `orfiles convert --help` name the same options.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "support/test_support.h"

namespace orfiles {
namespace {

std::set<std::string> Options(const std::string& text, const std::regex& option) {
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

TEST(ManPage, NamesTheOptionsOfTheHelp) {
    const test::Outcome help = test::RunOrfiles({"convert", "--help"});
    ASSERT_EQ(help.status, 0);
    const std::string page =
        test::ReadFile(std::string(ORFILES_TEST_FIXTURES) + "/../../man/orfiles.1");
    ASSERT_FALSE(page.empty());
    // In the help: "--name" and "-x" at the start of an option line; in the page the same
    // names written with roff's \- for each hyphen.
    const std::set<std::string> inHelp =
        Options(help.out.substr(help.out.find("Options:")), std::regex(R"((?:^|[\s,\[])(--[a-z][a-z-]*|-[a-z])(?=[\s,=\]]))"));
    // The page's OPTIONS section, the help's Options: part (the examples name other tools').
    const size_t from = page.find(".SH OPTIONS");
    ASSERT_NE(from, std::string::npos);
    const std::string section = page.substr(from, page.find(".SH", from + 3) - from);
    std::string plain = std::regex_replace(section, std::regex(R"(\\-)"), "-");
    plain = std::regex_replace(plain, std::regex(R"(\\f[BIRP])"), "");
    const std::set<std::string> inPage =
        Options(plain, std::regex(R"((?:^|[\s,\[])(--[a-z][a-z-]*|-[a-z])(?=[\s,=\]]))"));
    for (const std::string& name : inHelp) EXPECT_TRUE(inPage.count(name)) << name << " not in the page";
    for (const std::string& name : inPage) EXPECT_TRUE(inHelp.count(name)) << name << " not in --help";
}

}  // namespace
}  // namespace orfiles
