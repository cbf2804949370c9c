#include "app/Juego.h"
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The names the engine works under are the game's, unchanged: the save
// folder, the installed data and the window stay where players have them.
TEST(JuegoIdentidad, TheGameNamesItselfToTheEngine) {
    const engine::AppIdentity id = app::Juego::identidad();
    EXPECT_EQ(id.organisation, "Quimbrel");
    EXPECT_EQ(id.application, "Velandro");
    EXPECT_EQ(id.window_title, "Velandro");
    EXPECT_EQ(id.data_folder, "velandro");
    EXPECT_EQ(id.data_markers, (std::vector<std::string>{"rivera/datos", "senderos/datos"}));
    // The source tree it names holds the data.
    EXPECT_TRUE(engine::Paths::is_data_dir(id, id.source_dir)) << id.source_dir;
}
