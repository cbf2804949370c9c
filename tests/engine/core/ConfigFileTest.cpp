/*
 * Pins down the configuration text format and the way files of it are loaded and saved. The text
 * tests go through parse and to_text in memory, mostly as round trips; the file tests use load and
 * save in a temporary folder. Parsing keeps the good lines even when it reports bad ones, whereas
 * loading a file that is absent or refused leaves the object empty. A save either puts a whole new
 * file in place or leaves the old one as it was.
 */
#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "tests/support/TempDir.h"
#include "tests/support/WriteLimit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using engine::ConfigFile;
using engine::ConfigValue;
using engine::FileResult;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
namespace fs = std::filesystem;

TEST(ConfigFile, WritesSectionsAndValuesInTheirLayout) {
    ConfigFile f;
    f.set("general", "names", ConfigValue::List{"Ana", "Beto"});
    f.set("general", "none", ConfigValue::List{});
    f.set("general", "current", "Ana \"la\" \\ Gómez");
    f.set("jugador:Ana", "level", 3);
    f.set("jugador:Ana", "debt", int64_t{-12});
    f.set("jugador:Ana", "ratio", 0.5);
    // A real with a whole value is written as 2.0, not 2, so that it reads back as a real and not
    // as an integer.
    f.set("jugador:Ana", "whole_real", 2.0);
    f.set("jugador:Ana", "on", true);
    f.set("jugador:Ana", "mixed", ConfigValue::List{1, "x", ConfigValue::List{}});
    // Setting a key again keeps its place.
    f.set("general", "names", ConfigValue::List{"Ana"});

    // Sections and keys come out in the order they were first set. A blank line follows each
    // header and parts the sections; quotes and backslashes are escaped, while letters such as ó
    // stay as they are.
    EXPECT_EQ(f.to_text(),
              "[general]\n"
              "\n"
              "names=[\"Ana\"]\n"
              "none=[]\n"
              "current=\"Ana \\\"la\\\" \\\\ Gómez\"\n"
              "\n"
              "[jugador:Ana]\n"
              "\n"
              "level=3\n"
              "debt=-12\n"
              "ratio=0.5\n"
              "whole_real=2.0\n"
              "on=true\n"
              "mixed=[1, \"x\", []]\n");
}

TEST(ConfigFile, EraseRemovesKeysAndSections) {
    ConfigFile f;
    f.set("a", "x", 1);
    f.set("a", "y", 2);
    f.set("b", "z", 3);
    EXPECT_TRUE(f.erase_key("a", "x"));
    // Erasing reports whether there was something to erase, so the second try is false.
    EXPECT_FALSE(f.erase_key("a", "x"));
    EXPECT_TRUE(f.erase_section("b"));
    EXPECT_FALSE(f.has_section("b"));
    EXPECT_EQ(f.get("b", "z"), nullptr);
    EXPECT_EQ(f.to_text(), "[a]\n\ny=2\n");
}

// Every one of these, as a section name, a key and a text, must read back exactly.
TEST(ConfigFile, HostileTextsRoundTripAsSectionsKeysAndValues) {
    // Among these are the format's own signs, control bytes, invalid UTF-8 and the empty text. The
    // one with a zero byte gives its length, 8, because a plain literal would end at that byte.
    // The last would open a section of its own if its line break were written raw.
    const std::vector<std::string> hostile = {
        "",
        "plain",
        "a]b",
        "[x]",
        "]",
        "[",
        "k=v",
        "=",
        "\"q\"",
        "\\",
        "a\\",
        "\\u0041",
        "tab\there",
        "line\nbreak\r",
        std::string("nul\0byte", 8),
        "\x01\x1f\x7f",
        "Ñandú ỹ 😀",
        "\xff\xfe not utf-8",
        " lead and trail ",
        ";comment",
        "#hash",
        "x]\n[general",
    };
    ConfigFile f;
    for (const std::string& s : hostile) {
        f.set(s, s, s);
        // None of the texts above equals "list", so this key cannot overwrite the one set just
        // before.
        f.set(s, "list", ConfigValue::List{s, 1, ConfigValue::List{s}});
    }
    const std::string text = f.to_text();

    ConfigFile g;
    const FileResult r = g.parse(text, "hostile.cfg");
    ASSERT_TRUE(r.ok()) << r.error;
    // An equal count shows that no two names were merged and none was split in two.
    ASSERT_EQ(g.sections().size(), hostile.size());
    for (const std::string& s : hostile) {
        const ConfigValue* v = g.get(s, s);
        ASSERT_NE(v, nullptr) << "section/key " << testing::PrintToString(s);
        EXPECT_EQ(*v, ConfigValue(s));
        const ConfigValue* l = g.get(s, "list");
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(*l, ConfigValue(ConfigValue::List{s, 1, ConfigValue::List{s}}));
    }
    // Writing what was read gives the same bytes, so the order was kept as well.
    EXPECT_EQ(g.to_text(), text);
}

TEST(ConfigFile, ReaderTakesTheFormsPeopleWriteByHand) {
    ConfigFile f;
    // The text mixes both line endings and puts spaces around headers, keys, equals signs and list
    // items. Section [b] is opened twice with [a] in between.
    const FileResult r = f.parse("; a comment\r\n"
                                 "# another\n"
                                 "  [b]  \r\n"
                                 " key = 5 \r\n"
                                 "\"quoted key\"  =  \"v\"\n"
                                 "list = [ 1 ,2,  \"three\" ]\n"
                                 "big=99999999999999999999\n"
                                 "plus=+4\n"
                                 "\n"
                                 "[a]\n"
                                 "z=1\n"
                                 "[b]\n"
                                 "key=6\n",
                                 "hand.cfg");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(f.sections().size(), 2u);
    EXPECT_EQ(f.sections()[0].name, "b");  // order as first seen, repeated sections merged
    EXPECT_EQ(*f.get("b", "key"), ConfigValue(6));  // the last one wins
    EXPECT_EQ(*f.get("b", "quoted key"), ConfigValue("v"));
    EXPECT_EQ(*f.get("b", "list"), ConfigValue(ConfigValue::List{1, 2, "three"}));
    // Twenty nines go past the 64-bit range; asked for an integer, the value gives the upper limit
    // and not the fallback 0.
    EXPECT_EQ(f.get("b", "big")->to_integer(0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(*f.get("b", "plus"), ConfigValue(4));
    EXPECT_EQ(*f.get("a", "z"), ConfigValue(1));
}

TEST(ConfigFile, BadLinesAreSkippedAndReportedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    // In each text one line is bad and x=1 is good. Where the header itself is broken, as in "[a",
    // the keys after it land in the section with the empty name, so the loop below looks there
    // too.
    const Case cases[] = {
        {"[a]\nx=1\nthis is no line\ny=2\n", "bad.cfg:3:"},
        {"[a]\nx=1\ny=\"never closed\n", "bad.cfg:3:"},
        {"[a\nx=1\ny=2\n", "bad.cfg:1:"},
        {"[a]\nx=1\ny=[1, 2\n", "bad.cfg:3:"},
        {"[a]\nx=1\ny=12abc\n", "bad.cfg:3:"},
        {"[a]\nx=1\ny=\"bad \\q escape\"\n", "bad.cfg:3:"},
        {"[a]\nx=1\ny=\"\\uD800\"\n", "bad.cfg:3:"},
        {"[a]\nx=1\n=5\n", "bad.cfg:3:"},
        {"[a]\nx=1\ny=1 2\n", "bad.cfg:3:"},
        {"[a]\nx=1\ny=[1,]\n", "bad.cfg:3:"},
        {"[a]\nx=1\ny=\n", "bad.cfg:3:"},
        {"[a]\nx=1\n[bad \\q]\n", "bad.cfg:3:"},
    };
    for (const Case& c : cases) {
        ConfigFile f;
        const FileResult r = f.parse(c.text, "bad.cfg");
        EXPECT_EQ(r.status, FileResult::Status::Failed) << c.text;
        // A position of 0 from rfind means the message starts with the file and line.
        EXPECT_EQ(r.error.rfind(c.where, 0), 0u) << r.error;
        // What could be read is kept for the caller to judge.
        const ConfigValue* x = f.get("a", "x") ? f.get("a", "x") : f.get("", "x");
        ASSERT_NE(x, nullptr) << c.text;
        EXPECT_EQ(*x, ConfigValue(1));
    }

    ConfigFile f;
    const FileResult r = f.parse("one\ntwo\nthree\n", "bad.cfg");
    // Only the first bad line is described; the other two are merely counted.
    EXPECT_EQ(r.error, "bad.cfg:1: expected key=value (and 2 more bad lines)");
}

TEST(ConfigFile, NestedListsAreReadOnlyToASaneDepth) {
    // Builds a value of empty lists inside each other: a depth of 2 gives x=[[]].
    const auto nested = [](int depth) { return "x=" + std::string(depth, '[') + std::string(depth, ']'); };
    ConfigFile f;
    EXPECT_TRUE(f.parse(nested(20), "deep.cfg").ok());
    EXPECT_FALSE(f.parse(nested(100000), "deep.cfg").ok());  // no stack overflow, only a bad line
}

// Whatever a damaged file holds, reading it never crashes, and what was read
// writes back to a text that reads back the same.
TEST(ConfigFile, RandomTextNeverCrashesAndWhatIsReadRoundTrips) {
    // Mostly signs that mean something to the format, so random texts often come close to valid
    // ones. The line break appears three times and is drawn more often, which gives more and
    // shorter lines.
    const std::string alphabet = "[]\"\\,=;#ab1-.e:u0 \t\r\n\n\n";
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    engine::Rng rng(1970);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int size = int(rng.randi_range(0, 80));
        // The range includes its upper end, hence the - 1 that keeps the index inside the
        // alphabet.
        for (int i = 0; i < size; ++i) text += alphabet[size_t(rng.randi_range(0, int64_t(alphabet.size()) - 1))];
        ConfigFile f;
        // The result is not checked, since a random text may well be refused. What counts is the
        // content kept from it, which has to be written as valid text.
        f.parse(text, "random.cfg");
        const std::string written = f.to_text();
        ConfigFile g;
        ASSERT_TRUE(g.parse(written, "again.cfg").ok()) << testing::PrintToString(text);
        ASSERT_EQ(g.to_text(), written);
    }
}

TEST(ConfigValue, ConvertsToIntegers) {
    struct Case {
        ConfigValue value;
        int64_t expected;
    };
    // Reals are cut towards zero, so -2.9 gives -2, and those out of range stop at the nearest
    // limit. A text counts if it is a number, with spaces around it allowed, but it is not read as
    // configuration syntax: "[7]" and a quoted 7 give the fallback -1, as do lists and values that
    // are not a number.
    const Case cases[] = {
        {5, 5},
        {2.9, 2},
        {-2.9, -2},
        {1e30, std::numeric_limits<int64_t>::max()},
        {-1e30, std::numeric_limits<int64_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), -1},
        {true, 1},
        {false, 0},
        {"7", 7},
        {" 7 ", 7},
        {"2.5", 2},
        {"seven", -1},
        {"\"7\"", -1},
        {"[7]", -1},
        {ConfigValue::List{7}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.to_integer(-1), c.expected) << c.value.to_text();
}

TEST(ConfigValue, RealsKeepTheirKindThroughText) {
    // 1.0 / 3.0 comes back equal only if enough digits are written, and 2.0 and 1e20 must not turn
    // into integers on the way.
    for (double d : {0.5, 2.0, -3.0, 1e20, 1.0 / 3.0, std::numeric_limits<double>::infinity()}) {
        auto back = ConfigValue::parse(ConfigValue(d).to_text());
        ASSERT_TRUE(back.has_value()) << d;
        EXPECT_EQ(back->kind(), ConfigValue::Kind::Real);
        EXPECT_EQ(*back, ConfigValue(d));
    }
}

TEST(ConfigFile, LoadTellsMissingFromUnreadable) {
    TempDir dir;
    ConfigFile f;
    // An old value, to show that even a load that finds no file empties the object first.
    f.set("stale", "x", 1);
    const FileResult missing = f.load(dir / "absent.cfg");
    EXPECT_EQ(missing.status, FileResult::Status::Missing);
    EXPECT_TRUE(f.sections().empty());

    // A folder exists under the name but cannot be read as a file, so it counts as failed and not
    // as missing.
    fs::create_directory(dir / "folder.cfg");
    const FileResult unreadable = f.load(dir / "folder.cfg");
    EXPECT_EQ(unreadable.status, FileResult::Status::Failed);
    EXPECT_NE(unreadable.error.find((dir / "folder.cfg").string()), std::string::npos) << unreadable.error;

    write_file(dir / "good.cfg", "[a]\n\nx=3\n");
    ASSERT_TRUE(f.load(dir / "good.cfg").ok());
    EXPECT_EQ(*f.get("a", "x"), ConfigValue(3));

    write_file(dir / "bad.cfg", "[a]\n\nx=3\nnonsense\n");
    const FileResult bad = f.load(dir / "bad.cfg");
    EXPECT_EQ(bad.error, (dir / "bad.cfg").string() + ":4: expected key=value");
}

// "prefix" followed by the number (built so, not by operator+, to keep GCC 12's
// -Wrestrict quiet).
std::string numbered(const char* prefix, int n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

// Everything in the folder but `keep`: what a save left lying about.
std::vector<std::string> leftovers(const fs::path& folder, const std::string& keep) {
    std::vector<std::string> names;
    // Looks only at the folder itself, and in no fixed order, so a comparison with the result is
    // reliable for one name at most.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
    return names;
}

TEST(ConfigFile, SaveWritesTheWholeFileAndReplacesTheOld) {
    TempDir dir;
    const fs::path path = dir / "deeper" / "still" / "game.cfg";  // folders made as needed
    ConfigFile f;
    f.set("a", "x", 1);
    ASSERT_TRUE(f.save(path).ok());
    // The second save meets an existing file and existing folders, the first one neither.
    f.set("a", "x", 2);
    f.set("b", "y", "two");
    ASSERT_TRUE(f.save(path).ok());
    EXPECT_EQ(read_file(path), f.to_text());
    EXPECT_EQ(leftovers(path.parent_path(), "game.cfg"), std::vector<std::string>{});
}

TEST(ConfigFile, SaveKeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    const fs::path path = dir / "game.cfg";
    write_file(path, "[old]\n");
    // These permissions, 0640, differ from both 0600 and the usual 0644, so they can only come
    // from the file being replaced. A save that puts a new file in its place has to carry them
    // over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ConfigFile f;
    f.set("a", "x", 1);
    ASSERT_TRUE(f.save(path).ok());
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ConfigFile, FailedSaveLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const fs::path path = dir / "game.cfg";
    const std::string old = "[old]\n\nx=1\n";
    write_file(path, old);
    ConfigFile f;
    // Far more than the 100 bytes allowed below, so the write is sure to be cut short.
    f.set("new", "x", std::string(4096, 'n'));

    {
        // The disk takes only the first bytes: the old file stays untouched.
        testing_support::WriteLimit limit(100);
        const FileResult cut = f.save(path);
        EXPECT_EQ(cut.status, FileResult::Status::Failed);
        EXPECT_EQ(cut.error.rfind(path.string() + ":", 0), 0u) << cut.error;
    }
    EXPECT_EQ(read_file(path), old);
    EXPECT_EQ(leftovers(dir.path(), "game.cfg"), std::vector<std::string>{});

    // The rename cannot replace the target: the temporary does not linger.
    const fs::path folder_target = dir / "taken";
    // The inner folder shows afterwards that the failed save did not touch what was in its way.
    fs::create_directories(folder_target / "inside");
    EXPECT_FALSE(f.save(folder_target).ok());
    // Only the folder made by this test remains beside the old file.
    EXPECT_EQ(leftovers(dir.path(), "game.cfg"), std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(folder_target / "inside"));
}

// Two copies of the game saving into one folder while a third reads: every
// read finds one writer's whole file, and no save fails for the other's.
TEST(ConfigFile, TwoWritersNeverLeaveHalfAFileForAReader) {
    TempDir dir;
    const fs::path path = dir / "game.cfg";
    constexpr int SAVES = 300;
    const auto content = [](int writer) {
        ConfigFile f;
        // Each writer uses its own section name, so a file mixed from both matches neither text.
        // The 400 keys make the file long enough for a reader to meet it half written if it were
        // written in place.
        for (int i = 0; i < 400; ++i) f.set(numbered("writer ", writer), numbered("key", i), i);
        return f;
    };
    const ConfigFile files[2] = {content(0), content(1)};
    const std::string texts[2] = {files[0].to_text(), files[1].to_text()};
    // Saved once before the threads start, so the reader finds a whole file from its first read
    // on.
    ASSERT_TRUE(files[0].save(path).ok());

    std::atomic<int> writing{2};
    std::atomic<int> failed_saves{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w) {
        // The writer's number is captured by value because the loop variable changes and ends
        // while the thread runs. The rest is shared: the files are const and the counters atomic.
        writers.emplace_back([&, w] {
            for (int i = 0; i < SAVES; ++i)
                if (!files[w].save(path).ok()) ++failed_saves;
            // Counted down only after the writer's last save, so zero means that both have
            // finished.
            --writing;
        });
    }
    int reads = 0, torn = 0;
    std::string first_torn;
    // Reads while either writer is still at it, and a last one after.
    for (bool more = true; more;) {
        // The counter is read before the file. When it shows zero, the read that follows is thus
        // sure to come after every save.
        more = writing.load() > 0;
        const std::string text = read_file(path);
        ++reads;
        // torn goes up only when the text matches neither writer, and the start of the first such
        // text is kept for the message.
        if (text != texts[0] && text != texts[1] && torn++ == 0) first_torn = text.substr(0, 80);
    }
    for (std::thread& t : writers) t.join();

    EXPECT_EQ(failed_saves.load(), 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads; first: " << testing::PrintToString(first_torn);
    EXPECT_EQ(leftovers(dir.path(), "game.cfg"), std::vector<std::string>{});
}

TEST(ConfigFile, AByteOrderMarkAtTheStartIsNotPartOfTheFirstLine) {
    struct Case {
        std::string text;
        bool ok;
    };
    const std::string bom = "\xEF\xBB\xBF";
    // A mark that is not taken off stays in front of "[a]", which then is neither a header nor a
    // key=value line; that is how the last two cases fail.
    const Case cases[] = {
        {bom + "[a]\n\nx=1\n", true},
        {bom + "\r\n[a]\r\nx=1\r\n", true},
        {bom + "# note\n[a]\nx=1\n", true},
        // Only one mark, and only at the very start, is taken for one.
        {bom + bom + "[a]\nx=1\n", false},
        {"\n" + bom + "[a]\nx=1\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        ConfigFile f;
        const FileResult r = f.parse(c.text, "bom.cfg");
        EXPECT_EQ(r.ok(), c.ok) << r.error;
        // In the refused cases the header was lost, so x is not found under section a.
        if (c.ok) {
            ASSERT_NE(f.get("a", "x"), nullptr);
            EXPECT_EQ(*f.get("a", "x"), ConfigValue(1));
        }
    }
}

TEST(ConfigFile, ReadingTellsTheFirstBadLine) {
    ConfigFile f;
    // Lines count from 1, which leaves 0 to mean that no line was bad.
    EXPECT_EQ(f.parse("[a]\nx=1\n", "good.cfg").bad_line, 0u);
    const FileResult r = f.parse("[a]\nx=1\n\nnonsense\ny=\nz=3\n", "bad.cfg");
    EXPECT_EQ(r.bad_line, 4u);
    EXPECT_EQ(r.error, "bad.cfg:4: expected key=value (and 1 more bad lines)");
    EXPECT_EQ(*f.get("a", "z"), ConfigValue(3));
}

// Lookups stay right through every way the content changes.
TEST(ConfigFile, KeysAndSectionsAreFoundAfterSetsAndErases) {
    ConfigFile f;
    // Each value tells its place: section 3, key 4 holds 34. A lookup that lands on the wrong
    // entry therefore shows.
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 5; ++k) f.set(numbered("s", s), numbered("k", k), s * 10 + k);
    // Erasing moves what comes after it down by one, k1 to k4 here and s3 and s4 below, so any
    // stored positions have to follow.
    EXPECT_TRUE(f.erase_key("s1", "k0"));
    EXPECT_TRUE(f.erase_section("s2"));
    f.set("s1", "k0", 100);  // back, now last
    f.set("s2", "k9", 200);  // a new section, last
    ASSERT_EQ(f.sections().size(), 5u);
    // The order is now s0, s1, s3, s4, s2: an erased section that is set again goes to the end and
    // not to its old place.
    EXPECT_EQ(f.sections()[4].name, "s2");
    EXPECT_EQ(f.sections()[1].values.back().first, "k0");
    // s2 is left out because it came back with k9 alone.
    for (int s : {0, 1, 3, 4})
        for (int k = 0; k < 5; ++k) {
            const std::string section = numbered("s", s), key = numbered("k", k);
            ASSERT_NE(f.get(section, key), nullptr) << section << " " << key;
            EXPECT_EQ(*f.get(section, key), ConfigValue(s == 1 && k == 0 ? 100 : s * 10 + k));
        }
    // The old keys of an erased section must not return with the new one of the same name.
    EXPECT_EQ(f.get("s2", "k0"), nullptr);
    EXPECT_EQ(*f.get("s2", "k9"), ConfigValue(200));
    ConfigFile g;
    ASSERT_TRUE(g.parse(f.to_text(), "again.cfg").ok());
    EXPECT_EQ(g.to_text(), f.to_text());
}

// Sections and keys are looked up by hash, so a file of a megabyte of
// distinct keys, or of as many sections, reads in one pass (it took
// seconds when every key was compared with every one before it).
TEST(ConfigFile, AFileOfManyDistinctKeysAndSectionsLoads) {
    constexpr int COUNT = 50000;
    std::string keys = "[a]\n", sections;
    for (int i = 0; i < COUNT; ++i) {
        // Step 7 adds "key_7=7" to one text and a section [s7] holding x=7 to the other.
        keys += numbered("key_", i) + numbered("=", i) + "\n";
        sections += numbered("[s", i) + numbered("]\nx=", i) + "\n";
    }
    ConfigFile f;
    ASSERT_TRUE(f.parse(keys, "keys.cfg").ok());
    ASSERT_EQ(f.sections()[0].values.size(), size_t(COUNT));
    // Looks at about fifty keys spread over the file instead of all 50000.
    for (int i = 0; i < COUNT; i += 997) EXPECT_EQ(*f.get("a", numbered("key_", i)), ConfigValue(i));
    // Parsing again replaces the earlier content; the exact count below would be one too high if
    // [a] were still there.
    ASSERT_TRUE(f.parse(sections, "sections.cfg").ok());
    ASSERT_EQ(f.sections().size(), size_t(COUNT));
    for (int i = 0; i < COUNT; i += 997) EXPECT_EQ(*f.get(numbered("s", i), "x"), ConfigValue(i));
}

// A file of `size` bytes that reads as one value and then comment padding.
std::string file_of_size(size_t size) {
    // The opening takes 9 bytes and the last line break one, so 64 bytes need 54 dots. The size
    // must be at least 10, or the unsigned subtraction would wrap round.
    std::string text = "[a]\nx=1\n#";
    text += std::string(size - text.size() - 1, '.');
    text += '\n';
    return text;
}

TEST(ConfigFile, OnlyFilesUpToTheCapAreRead) {
    TempDir dir;
    // The cap itself is still allowed and one byte more is not, for a small cap and for the
    // largest one in normal use.
    for (size_t cap : {size_t{64}, ConfigFile::MAX_FILE_BYTES}) {
        SCOPED_TRACE(cap);
        write_file(dir / "at.cfg", file_of_size(cap));
        write_file(dir / "over.cfg", file_of_size(cap + 1));
        ConfigFile f;
        ASSERT_TRUE(f.load(dir / "at.cfg", cap).ok());
        EXPECT_EQ(*f.get("a", "x"), ConfigValue(1));
        const FileResult over = f.load(dir / "over.cfg", cap);
        EXPECT_EQ(over.status, FileResult::Status::Failed);
        EXPECT_EQ(over.error, (dir / "over.cfg").string() + ": larger than " + std::to_string(cap) + " bytes; not read");
        // The object held x from the first file, so the refused load has emptied it.
        EXPECT_TRUE(f.sections().empty());
    }
}

// What stands in a file's place but is no file, or is too large to be one of
// ours, fails at once with the file named, and is left as it is.
TEST(ConfigFile, WhatIsNotARegularFileIsRefusedWithoutReadingIt) {
    TempDir dir;
    // Opening a pipe for reading normally waits for a writer, and this one has none, so a loader
    // that simply opened it would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe.cfg").c_str(), 0600), 0);
    fs::create_symlink(dir / "pipe.cfg", dir / "to-pipe.cfg");
    // This device never reaches an end, so reading until the end of the file would not return.
    fs::create_symlink("/dev/zero", dir / "endless.cfg");
    fs::create_directory(dir / "folder.cfg");
    {
        std::ofstream huge(dir / "huge.bin", std::ios::binary);
    }
    fs::resize_file(dir / "huge.bin", uintmax_t{1} << 32);  // sparse: takes no room on the disk
    fs::create_symlink(dir / "huge.bin", dir / "to-huge.cfg");
    write_file(dir / "good.bin", "[a]\n\nx=3\n");
    fs::create_symlink(dir / "good.bin", dir / "to-good.cfg");

    // The reasons for the links name what they lead to: the kind and size of the target decide,
    // not the link.
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"pipe.cfg", "not a regular file but a named pipe"},
        {"to-pipe.cfg", "not a regular file but a named pipe"},
        {"endless.cfg", "not a regular file but a character device"},
        {"folder.cfg", "not a regular file but a folder"},
        {"to-huge.cfg", "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFile f;
        f.set("stale", "x", 1);
        // No cap is given, so the default of 1048576 bytes applies to the huge file.
        const FileResult r = f.load(dir / c.name);
        EXPECT_EQ(r.status, FileResult::Status::Failed);
        // Only the start of the message is compared, as it may go on after the reason.
        EXPECT_EQ(r.error.rfind((dir / c.name).string() + ": " + c.why, 0), 0u) << r.error;
        EXPECT_TRUE(f.sections().empty());
    }
    // The pipe is still a pipe and the large file still has its 4 GiB, so refusing them changed
    // nothing.
    EXPECT_EQ(fs::status(dir / "pipe.cfg").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::file_size(dir / "huge.bin"), uintmax_t{1} << 32);

    // A link to a save of ours is read through.
    ConfigFile f;
    ASSERT_TRUE(f.load(dir / "to-good.cfg").ok());
    EXPECT_EQ(*f.get("a", "x"), ConfigValue(3));
}

TEST(ConfigFile, ANewFileGetsWhatTheUmaskLeaves) {
    // As for any file the player's programs make (0644 under the usual umask), not 0600.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    TempDir dir;
    ConfigFile f;
    f.set("a", "x", 1);
    ASSERT_TRUE(f.save(dir / "new.cfg").ok());
    // With the usual umask of 022 this is 0666 & ~022, which is 0644. The mask is read from the
    // running process, so the test holds under other settings too.
    EXPECT_EQ(fs::status(dir / "new.cfg").permissions() & fs::perms::mask, fs::perms(0666 & ~mask));
}
