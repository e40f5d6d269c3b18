#include <gtest/gtest.h>

#include <string>

#include "console/backends.h"
#include "console/screen.h"

namespace orfiles {
namespace {

struct GreyKey {
    uint8_t scan;
    uint8_t code;
};

TEST(TranslateKey, GreyKeysAnswerTheirKeypadTwins) {
    constexpr GreyKey kGrey[] = {
        {0x52, 210}, {0x47, 199}, {0x49, 201}, {0x53, 211}, {0x4F, 207}, {0x51, 209}, {0x48, 200},
        {0x4B, 203}, {0x50, 208}, {0x4D, 205}, {0x92, 146}, {0x77, 247}, {0x84, 132}, {0x93, 147},
        {0x75, 245}, {0x76, 246}, {0x8D, 141}, {0x73, 243}, {0x91, 145}, {0x74, 244},
    };
    for (const GreyKey& k : kGrey) {
        EXPECT_EQ(TranslateKey({k.scan, 0xE0}), k.code) << int(k.scan);
        // The keypad twin, with character 0, gives the same code.
        EXPECT_EQ(TranslateKey({k.scan, 0}), k.code) << int(k.scan);
    }
}

TEST(TranslateKey, CharactersAndScanCodes) {
    struct Case {
        BiosKey key;
        uint8_t code;
    };
    for (const Case& t : {Case{{0x1C, 13}, 13}, Case{{0x01, 27}, 27}, Case{{0x0E, 8}, 8},
                          Case{{0x3B, 0}, 187}, Case{{0x3E, 0}, 190}, Case{{0x85, 0}, 0x85},
                          Case{{0x1E, 'a'}, 'a'}, Case{{0x12, 0xE0}, 0xE0},  // alpha, not grey
                          Case{{0x00, 0xE0}, 0xE0}}) {
        EXPECT_EQ(TranslateKey(t.key), t.code) << int(t.key.scan) << "/" << int(t.key.ch);
    }
}

TEST(UpCase, LettersAndTheThreeUmlauts) {
    EXPECT_EQ(UpCaseChar(TranslateKey({0x84, 0xE0})), 142);  // Ctrl+grey PgUp reads as a-umlaut
    struct Case {
        uint8_t in, out;
    };
    for (const Case& t : {Case{'a', 'A'}, Case{'z', 'Z'}, Case{'A', 'A'}, Case{'{', '{'},
                          Case{'`', '`'}, Case{132, 142}, Case{148, 153}, Case{129, 154},
                          Case{142, 142}, Case{130, 130}, Case{255, 255}}) {
        EXPECT_EQ(UpCaseChar(t.in), t.out) << int(t.in);
    }
    std::string text = "ab\x84z1\x94\x81.";
    UpCaseText(text);
    EXPECT_EQ(text, "AB\x8EZ1\x99\x9A.");
}

TEST(KeyReading, KeyIfReadyNeverWaitsAndWaitKeyCountsWaits) {
    ScriptedBackend b;
    Console c;
    c.backend = &b;
    EXPECT_EQ(KeyIfReady(c), 0);
    EXPECT_EQ(b.lastShown, &c.screen);
    EXPECT_EQ(b.waits, 0);

    b.PushKey({0x48, 0xE0});
    b.PushCode(187);
    EXPECT_EQ(KeyIfReady(c), 200);
    EXPECT_EQ(WaitKey(c), 187);
    EXPECT_EQ(b.waits, 1);
    EXPECT_EQ(WaitKey(c), 27);  // an empty script answers Esc
    EXPECT_EQ(KeyIfReady(c), 0);
}

}  // namespace
}  // namespace orfiles
