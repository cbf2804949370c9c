/*
 * Checks how Paths finds the data root and the user folder for an AppIdentity, using real folders
 * below a temporary directory. A data root is recognised by its marker folders. An override is
 * tried first, and the identity's source_dir serves when nothing else is found. The find functions
 * return success and hand back the path and the error text through their last two arguments.
 */
#include "engine/platform/Paths.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::AppIdentity;
using engine::Paths;
namespace fs = std::filesystem;

namespace {

// An identity of a made-up application whose data root holds two marker folders.
AppIdentity identity() {
    AppIdentity id;
    id.organisation = "Taller";
    id.application = "Prueba";
    id.data_folder = "prueba";
    id.data_markers = {"uno/datos", "dos/datos"};
    return id;
}

} // namespace

TEST(Paths, ADataRootHoldsEveryMarker) {
    testing_support::TempDir dir;
    struct Case { const char* what; std::vector<const char*> folders; bool data; };
    const Case cases[] = {
        {"both markers", {"uno/datos", "dos/datos"}, true},
        {"one marker missing", {"uno/datos"}, false},
        {"a marker's parent only", {"uno", "dos/datos"}, false},
        {"nothing", {}, false},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets a root of its own, raiz0, raiz1 and so on, so that markers made for one
        // case cannot satisfy the next.
        fs::path root = dir / ("raiz" + std::to_string(n++));
        fs::create_directories(root);
        for (const char* f : k.folders) fs::create_directories(root / f);
        EXPECT_EQ(Paths::is_data_dir(identity(), root), k.data);
    }
    EXPECT_FALSE(Paths::is_data_dir(identity(), dir / "no-such-folder"));
    // A file where a marker folder should be does not count.
    fs::create_directories(dir / "archivo" / "uno" / "datos");
    fs::create_directories(dir / "archivo" / "dos");
    testing_support::write_file(dir / "archivo" / "dos" / "datos", "x");
    EXPECT_FALSE(Paths::is_data_dir(identity(), dir / "archivo"));
}

TEST(Paths, DataRootFromTheOverrideOrTheSourceTree) {
    testing_support::TempDir dir;
    fs::create_directories(dir / "uno" / "datos");
    fs::create_directories(dir / "dos" / "datos");
    std::string error;
    fs::path found;

    ASSERT_TRUE(Paths::find_data_dir(identity(), dir.path().string(), found, error)) << error;
    EXPECT_EQ(found, dir.path());

    // An override without the markers is an error even though it names an existing folder; the
    // message lists the markers that were looked for.
    fs::path empty = dir / "vacio";
    fs::create_directories(empty);
    EXPECT_FALSE(Paths::find_data_dir(identity(), empty.string(), found, error));
    EXPECT_NE(error.find("uno/datos, dos/datos"), std::string::npos) << error;

    // Nothing near the test binary holds these markers: the source tree is the last resort.
    AppIdentity id = identity();
    // Emptied so that the message checked below can only come from the next call, not from the
    // failure above, which has the same wording.
    error.clear();
    EXPECT_FALSE(Paths::find_data_dir(id, "", found, error));
    EXPECT_NE(error.find("uno/datos, dos/datos"), std::string::npos) << error;
    id.source_dir = dir.path().string();
    ASSERT_TRUE(Paths::find_data_dir(id, "", found, error)) << error;
    EXPECT_EQ(found, dir.path());
}

TEST(Paths, UserFolderFromTheOverrideOrTheIdentity) {
    testing_support::TempDir dir;
    std::string error;
    fs::path found;
    // Neither level of this path exists yet, so the call must create both.
    fs::path wanted = dir / "usuario" / "partidas";
    ASSERT_TRUE(Paths::find_user_dir(identity(), wanted.string(), found, error)) << error;
    EXPECT_EQ(found, wanted);
    EXPECT_TRUE(fs::is_directory(wanted));

    // Without a name to put it under there is no per-user folder to look for.
    AppIdentity nameless = identity();
    // With no override the folder has to be derived from the identity, and an empty application
    // name must give an error and not some shared parent folder.
    nameless.application.clear();
    EXPECT_FALSE(Paths::find_user_dir(nameless, "", found, error));
    EXPECT_NE(error.find("application name"), std::string::npos) << error;
}
