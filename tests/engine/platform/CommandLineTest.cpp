#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

using engine::CommandLine;

namespace {
CommandLine make() {
    CommandLine c;
    c.add_flag("headless", "no window");
    c.add_option("frames", "N", "frame count");
    c.add_option("dt", "S", "frame time");
    return c;
}
} // namespace

TEST(CommandLine, ReadsFlagsAndValues) {
    CommandLine c = make();
    const char* argv[] = {"velandro", "--headless", "--frames", "600", "--dt=0.0166667"};
    std::string error;
    ASSERT_TRUE(c.parse(5, argv, error)) << error;
    EXPECT_TRUE(c.has("headless"));
    EXPECT_EQ(*c.integer("frames", error), 600);
    EXPECT_NEAR(*c.real("dt", error), 0.0166667, 1e-9);
    EXPECT_FALSE(c.integer("missing", error).has_value());
    EXPECT_TRUE(error.empty());
}

TEST(CommandLine, RejectsWhatItDoesNotKnow) {
    struct Case { std::vector<const char*> args; const char* message; };
    const Case cases[] = {
        {{"v", "--nope"}, "unknown option --nope"},
        {{"v", "--frames"}, "needs a value"},
        {{"v", "stray"}, "unexpected argument 'stray'"},
        {{"v", "--headless=1"}, "takes no value"},
    };
    for (const Case& k : cases) {
        CommandLine c = make();
        std::string error;
        EXPECT_FALSE(c.parse(int(k.args.size()), k.args.data(), error));
        EXPECT_NE(error.find(k.message), std::string::npos) << error;
    }
    CommandLine c = make();
    const char* argv[] = {"v", "--frames", "12x"};
    std::string error;
    ASSERT_TRUE(c.parse(3, argv, error));
    EXPECT_FALSE(c.integer("frames", error).has_value());
    EXPECT_NE(error.find("whole number"), std::string::npos);
}

TEST(CommandLine, HelpListsEveryOption) {
    CommandLine c = make();
    std::string help = c.help_text("velandro", "summary");
    for (const char* name : {"--headless", "--frames N", "--dt S", "frame count"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}
