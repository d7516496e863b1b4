/*
 * Checks the order in which places are searched for a content folder, recognised by a marker file
 * inside it, and the message given when none has it. Temporary folders with and without the marker
 * stand for the places, and a scoped environment variable points to one of them. The last table
 * case needs the tests to run from the source tree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/content/content_search.h"
#include "support/temp_folder.h"

using namespace Loom;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Copies the old value before setting the new one, because the pointer from getenv may stop
    // being valid once the variable changes. The name is kept as a pointer, so it must outlive the
    // object.
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old, _had = true;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was unset is removed again instead of being left as an empty string, which
    // is a different state.
    ~ScopedEnv() {
        if (_had)
            ::setenv(_name, _old.c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::string _old;
    bool _had = false;
};

TEST(ContentSearch, TakesTheFirstPlaceThatHoldsTheMarker) {
    LoomTest::TempFolder given, fromEnv, source, empty;
    for (const auto* f : {&given, &fromEnv, &source}) f->Write("levels.json", "{}");
    ScopedEnv env("LOOM_TEST_CONTENT", fromEnv.Path());
    struct Case {
        const char* name;
        std::string given, variable, sourceFolder;
        std::string found;  // empty: fails
        std::string mentioned;
    };
    // In the second case the given folder lacks the marker while the variable and the source
    // folder both lead to one. The search must fail there and name the given folder, not quietly
    // use another place.
    const Case cases[] = {
        {"GivenWins", given.Path(), "LOOM_TEST_CONTENT", source.Path(), given.Path(), ""},
        {"GivenWithoutContentFails", empty.Path(), "LOOM_TEST_CONTENT", source.Path(), "", empty.Path()},
        {"EnvironmentBeforeTheRest", "", "LOOM_TEST_CONTENT", source.Path(), fromEnv.Path(), ""},
        {"EnvironmentUnsetIsPassedOver", "", "LOOM_TEST_CONTENT_UNSET", "", "", ""},
    };
    for (const Case& c : cases) {
        ContentSearch search{"levels.json", c.given, c.variable, "", c.sourceFolder};
        Result<std::string> r = FindContentFolder(search);
        // Three kinds of case: a message to look for means failure, an expected folder means
        // success, and neither means that the search goes on to the working directory.
        if (c.found.empty() && !c.mentioned.empty()) {
            EXPECT_FALSE(r) << c.name;
            EXPECT_NE(r.error().find(c.mentioned), std::string::npos) << c.name << ": " << r.error();
        } else if (!c.found.empty()) {
            ASSERT_TRUE(r) << c.name << ": " << r.error();
            EXPECT_EQ(*r, c.found) << c.name;
        } else {
            // Tests run in the source tree, so ./content is what is found next.
            ASSERT_TRUE(r) << c.name << ": " << r.error();
            EXPECT_EQ(*r, "content") << c.name;
        }
    }
}

// The marker exists nowhere, so the search runs through all its places, and the message must list
// them, including a variable that is not set.
TEST(ContentSearch, AFailureNamesEveryPlaceItLooked) {
    LoomTest::TempFolder source;
    ContentSearch search{"no_such_marker.json", "", "LOOM_TEST_CONTENT_UNSET", "../share/loom",
                         source.Path()};
    Result<std::string> r = FindContentFolder(search);
    ASSERT_FALSE(r);
    for (const std::string& place :
         {std::string("$LOOM_TEST_CONTENT_UNSET (not set)"), std::string("content"),
          std::string("content/ above"), std::string("share/loom"), source.Path()})
        EXPECT_NE(r.error().find(place), std::string::npos) << place << " in " << r.error();
}

}  // namespace
