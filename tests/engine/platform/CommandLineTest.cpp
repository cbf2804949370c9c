/*
 * Feeds hand-written argument arrays to a CommandLine and checks what it reads, refuses and
 * reports. Work goes in two stages: parse() checks the shape of the line (known names, a value
 * where one is due), and integer(), natural() and real() convert the stored text later, on
 * request. A malformed number therefore passes parse() and fails only at its getter. Both stages
 * report through the caller's error string, so a fresh string is used for each case.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using engine::CommandLine;

namespace {
// Declares one flag and two options that take a value. The second argument of add_option is the
// placeholder that the help text and the error messages show after the name, as in "--frames N".
CommandLine make() {
    CommandLine c;
    c.add_flag("headless", "no window");
    c.add_option("frames", "N", "frame count");
    c.add_option("dt", "S", "frame time");
    return c;
}
} // namespace

// Covers both spellings of a value: "--frames 600" takes two arguments, "--dt=0.0166667" only one.
// The count of 5 includes the program name in front.
TEST(CommandLine, ReadsFlagsAndValues) {
    CommandLine c = make();
    const char* argv[] = {"velandro", "--headless", "--frames", "600", "--dt=0.0166667"};
    std::string error;
    ASSERT_TRUE(c.parse(5, argv, error)) << error;
    EXPECT_TRUE(c.has("headless"));
    EXPECT_EQ(*c.integer("frames", error), 600);
    EXPECT_NEAR(*c.real("dt", error), 0.0166667, 1e-9);
    // A name that was not given yields no value and leaves error empty, which is how a caller
    // tells an absent option from a malformed one.
    EXPECT_FALSE(c.integer("missing", error).has_value());
    EXPECT_TRUE(error.empty());
}

TEST(CommandLine, RejectsWhatItDoesNotKnow) {
    // The message is only a part of the expected error text, looked up with find(), so the wording
    // around it may change freely.
    struct Case { std::vector<const char*> args; const char* message; };
    const Case cases[] = {
        {{"v", "--nope"}, "unknown option --nope"},
        {{"v", "--frames"}, "needs a value"},
        {{"v", "stray"}, "unexpected argument 'stray'"},
        {{"v", "--headless=1"}, "takes no value"},
        {{"v", "--frames", ""}, "option --frames needs a value (N), not an empty one"},
        {{"v", "--frames="}, "option --frames needs a value (N), not an empty one"},
    };
    for (const Case& k : cases) {
        CommandLine c = make();
        std::string error;
        EXPECT_FALSE(c.parse(int(k.args.size()), k.args.data(), error));
        EXPECT_NE(error.find(k.message), std::string::npos) << error;
    }
    // "12x" is a fitting value as far as parse() is concerned; the trailing letter is refused only
    // when integer() must read the whole text as a number.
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

TEST(CommandLine, NumbersAreReadWholeAndInTheirRange) {
    // value, min, max, accepted
    struct Case { const char* value; long long min, max; bool ok; };
    // The limits are inclusive, and the 64-bit ends are tried together with the next number beyond
    // each. 4294967297 is 2^32 + 1: cut down to 32 bits it would become 1 and slip into the range
    // 0 to 8.
    const Case cases[] = {
        {"8", 1, 8, true},
        {"9", 1, 8, false},
        {"1", 1, 8, true},
        {"0", 1, 8, false},
        {"9223372036854775807", 0, std::numeric_limits<long long>::max(), true},
        {"9223372036854775808", 0, std::numeric_limits<long long>::max(), false},
        {"-9223372036854775808", std::numeric_limits<long long>::min(), 0, true},
        {"-9223372036854775809", std::numeric_limits<long long>::min(), 0, false},
        {"4294967297", 0, 8, false},
        {"3junk", 0, 8, false},
        {" 3", 0, 8, false},
        {"3 ", 0, 8, false},
        {"+3", 0, 8, false},
        {"3.0", 0, 8, false},
        {"", 0, 8, false},
    };
    for (const Case& k : cases) {
        CommandLine c = make();
        const char* argv[] = {"v", "--frames", k.value};
        std::string error;
        if (*k.value == '\0') {
            // An empty value is refused as soon as the line is read.
            EXPECT_FALSE(c.parse(3, argv, error));
            continue;
        }
        ASSERT_TRUE(c.parse(3, argv, error)) << error;
        const std::optional<long long> n = c.integer("frames", k.min, k.max, error);
        EXPECT_EQ(n.has_value(), k.ok) << "'" << k.value << "'";
        EXPECT_EQ(error.empty(), k.ok) << "'" << k.value << "': " << error;
        if (!k.ok) {
            // rfind() with position 0 can match only at the start of the string, so this asks that
            // the message begins with the option's name.
            EXPECT_EQ(error.rfind("--frames expects a whole number", 0), 0u) << error;
            EXPECT_NE(error.find(std::string("'") + k.value + "'"), std::string::npos) << error;
        }
    }
}

TEST(CommandLine, NaturalNumbersReachTheirTypesTop) {
    struct Case { const char* value; unsigned long long max; bool ok; };
    // 18446744073709551615 is 2^64 - 1, beyond what a signed 64-bit number holds, so natural()
    // cannot read through one. "-1" must be refused, not wrapped round to a huge value.
    const Case cases[] = {
        {"18446744073709551615", std::numeric_limits<unsigned long long>::max(), true},
        {"18446744073709551616", std::numeric_limits<unsigned long long>::max(), false},
        {"0", 5, true},
        {"5", 5, true},
        {"6", 5, false},
        {"-1", 5, false},
        {"5x", 5, false},
    };
    for (const Case& k : cases) {
        CommandLine c = make();
        const char* argv[] = {"v", "--frames", k.value};
        std::string error;
        if (*k.value == '\0') {
            // An empty value is refused as soon as the line is read.
            EXPECT_FALSE(c.parse(3, argv, error));
            continue;
        }
        ASSERT_TRUE(c.parse(3, argv, error)) << error;
        const std::optional<unsigned long long> n = c.natural("frames", k.max, error);
        EXPECT_EQ(n.has_value(), k.ok) << k.value;
        if (k.ok) {
            // std::stoull reads the same text independently. It is reached only for accepted
            // values, so it does not throw here.
            EXPECT_EQ(*n, std::stoull(k.value));
        } else {
            EXPECT_NE(error.find("--frames expects a whole number from 0"), std::string::npos) << error;
        }
    }
}

TEST(CommandLine, RealsAreWholeAndFinite) {
    struct Case { const char* value; bool ok; };
    // 1e308 still fits a double and 1e309 overflows to infinity. "inf" and "nan" are spellings
    // that the standard conversions accept, so refusing them takes a check of its own.
    const Case cases[] = {{"0.25", true}, {"1e308", true},  {"1e309", false}, {"inf", false},
                          {"nan", false}, {"0.25s", false}, {" 0.25", false}, {"", false}};
    for (const Case& k : cases) {
        CommandLine c = make();
        const char* argv[] = {"v", "--dt", k.value};
        std::string error;
        if (*k.value == '\0') {
            EXPECT_FALSE(c.parse(3, argv, error));
            continue;
        }
        ASSERT_TRUE(c.parse(3, argv, error)) << error;
        EXPECT_EQ(c.real("dt", error).has_value(), k.ok) << k.value;
        EXPECT_EQ(error.empty(), k.ok) << k.value << ": " << error;
    }
}
