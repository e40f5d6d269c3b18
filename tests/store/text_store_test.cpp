#include <gtest/gtest.h>

#include "support/test_support.h"

namespace orfiles {
namespace {

TEST(TextStore, StoresAndFetchesWithinItsLimits) {
    test::TestSession t(0);
    Session& s = *t;
    TextStore& ts = s.text;
    StoreTables& tables = s.store.tables;
    int16_t status = -1;
    std::string out;

    StoreText(ts, tables, std::string(100, 'x'), 0, status);
    EXPECT_EQ(status, 0);
    FetchText(ts, tables, 0, out, status);
    EXPECT_EQ(out, std::string(80, 'x'));

    StoreText(ts, tables, "", 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ts.TextBytesUsed, 82);
    FetchText(ts, tables, 1, out, status);
    EXPECT_EQ(out, "");

    StoreText(ts, tables, "a", kTextDirectorySize, status);
    EXPECT_EQ(status, 27);

    ts.TextBytesUsed = 19990;
    StoreText(ts, tables, "123456789", 2, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ts.TextBytesUsed, 20000);
    FetchText(ts, tables, 2, out, status);
    EXPECT_EQ(out, "123456789");
    ts.TextBytesUsed = 19990;
    StoreText(ts, tables, "1234567890", 3, status);
    EXPECT_EQ(status, 27);
    EXPECT_EQ(ts.TextBytesUsed, 19990);
}

TEST(TextStore, ExpandedTableHoldsItsWholeCapacity) {
    test::TestSession t(2048);
    Session& s = *t;
    EXPECT_EQ(s.text.TextCapacity, 32760);
    s.text.TextBytesUsed = 32700;
    int16_t status = -1;
    std::string out;
    StoreText(s.text, s.store.tables, std::string(59, 'q'), 5, status);
    EXPECT_EQ(status, 0);
    FetchText(s.text, s.store.tables, 5, out, status);
    EXPECT_EQ(out, std::string(59, 'q'));
}

}  // namespace
}  // namespace orfiles
