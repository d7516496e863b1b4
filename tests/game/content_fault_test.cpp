/*
 * Checks how a ContentFault puts the place it knows in front of its message. Each case sets some
 * fields by name, leaves the others at their defaults and compares ToString() with the exact line.
 */
#include "levels/content_fault.h"

#include <gtest/gtest.h>

#include <string>

using Pegloom::Levels::ContentFault;

namespace {

TEST(ContentFault, NamesWhatIsKnownOfItsPlace) {
    struct Case {
        ContentFault fault;
        std::string text;
    };
    // Place parts come out from wide to narrow: file, entry or level, stage, row, column. With
    // none set, as in the first case, the message stands alone without a leading colon.
    const Case cases[] = {
        {{.message = "content folder \"x\" does not exist"}, "content folder \"x\" does not exist"},
        {{.file = "levels.json", .message = "is missing"}, "levels.json: is missing"},
        {{.file = "levels/apple.json", .level = "Apple", .stage = 0, .row = 5, .column = 2, .message = "m"},
         "levels/apple.json: level \"Apple\", stage 0, row 5, column 2: m"},
        {{.file = "levels/apple.json", .level = "Apple", .stage = 1, .message = "m"},
         "levels/apple.json: level \"Apple\", stage 1: m"},
        {{.file = "rewards.json", .entry = "GoldenApple", .message = "m"},
         "rewards.json: entry \"GoldenApple\": m"},
        // Row 0 and column 0 are cells, not "unknown".
        {{.file = "f.json", .stage = 0, .row = 0, .column = 0, .message = "m"},
         "f.json: stage 0, row 0, column 0: m"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fault.ToString(), c.text);
}

}  // namespace
