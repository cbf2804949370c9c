#include "tests/support/IncludeBoundary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using testing_support::BoundaryBreach;
using testing_support::scan_include_boundary;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> described(const std::vector<BoundaryBreach>& breaches) {
    std::vector<std::string> out;
    for (const BoundaryBreach& b : breaches) out.push_back(b.describe());
    return out;
}

void write(const fs::path& root, const std::string& name, const std::string& text) {
    fs::create_directories((root / name).parent_path());
    testing_support::write_file(root / name, text);
}

} // namespace

// The engine knows nothing of the game, and the game reaches SDL, GL, Bullet,
// FreeType and Ogg only through the engine.
TEST(Boundary, NoIncludeCrossesBetweenEngineAndGame) {
    auto scan = scan_include_boundary(VELANDRO_SOURCE_DIR);
    // A wrong root would find nothing and pass: the tree is known to be this big.
    EXPECT_GT(scan.engine_files, 100u);
    EXPECT_GT(scan.game_files, 30u);
    for (const BoundaryBreach& b : scan.breaches) ADD_FAILURE() << b.describe();
}

TEST(Boundary, ScanCatchesEachKindOfCrossing) {
    // Every case is a fresh tree with a clean engine header, a private one and
    // a clean game file, plus the file of the case.
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> breaches;
    };
    const Case cases[] = {
        {"comun/Foo.cpp", "#include \"comun/Foo.h\"\n\n#include <SDL.h>\n",
         {"comun/Foo.cpp:3: a game file includes <SDL.h> (SDL), which only the engine may use"}},
        {"senderos/guiones/Cuerpo.h", "#pragma once\n#  include <btBulletDynamicsCommon.h>\n",
         {"senderos/guiones/Cuerpo.h:2: a game file includes <btBulletDynamicsCommon.h> (Bullet), which only the engine may use"}},
        {"rivera/Agua.cpp", "#include <LinearMath/btVector3.h>\n#include <GL/gl.h>\n",
         {"rivera/Agua.cpp:1: a game file includes <LinearMath/btVector3.h> (Bullet), which only the engine may use",
          "rivera/Agua.cpp:2: a game file includes <GL/gl.h> (GL), which only the engine may use"}},
        {"menu/Letra.cpp", "#include <ft2build.h>\n#include FT_FREETYPE_H\n#include <fontconfig/fontconfig.h>\n",
         {"menu/Letra.cpp:1: a game file includes <ft2build.h> (FreeType), which only the engine may use",
          "menu/Letra.cpp:2: a game file includes FT_FREETYPE_H (FreeType), which only the engine may use",
          "menu/Letra.cpp:3: a game file includes <fontconfig/fontconfig.h> (Fontconfig), which only the engine may use"}},
        {"app/Video.cpp", "#include <ogg/ogg.h>\n#include <theora/theoradec.h>\n#include <vorbis/vorbisfile.h>\n#include <epoxy/gl.h>\n",
         {"app/Video.cpp:1: a game file includes <ogg/ogg.h> (Ogg), which only the engine may use",
          "app/Video.cpp:2: a game file includes <theora/theoradec.h> (Theora), which only the engine may use",
          "app/Video.cpp:3: a game file includes <vorbis/vorbisfile.h> (Vorbis), which only the engine may use",
          "app/Video.cpp:4: a game file includes <epoxy/gl.h> (epoxy), which only the engine may use"}},
        // Through an engine header that brings GL in, two headers deep.
        {"comun/Dibujo.cpp", "#include \"engine/render/Pincel.h\"\n",
         {"comun/Dibujo.cpp:1: a game file includes \"engine/render/Pincel.h\", private to the engine: it brings in <epoxy/gl.h>"}},
        {"engine/core/Bucle.h", "#pragma once\n#include \"comun/Guardado.h\"\n",
         {"engine/core/Bucle.h:2: the engine includes the game's \"comun/Guardado.h\""}},
        {"engine/core/Bucle.cpp", "#include <app/Juego.h>\n",
         {"engine/core/Bucle.cpp:1: the engine includes the game's <app/Juego.h>"}},
        // What is allowed: the engine's own libraries in the engine, glm and
        // public engine headers in the game, a commented-out line.
        {"engine/platform/Ventana.cpp", "#include <SDL.h>\n#include <btBulletDynamicsCommon.h>\n", {}},
        {"comun/Bien.cpp", "#include \"engine/core/Node.h\"\n#include <glm/glm.hpp>\n// #include <SDL.h>\n#include <vector>\n", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        testing_support::TempDir dir;
        write(dir.path(), "engine/core/Node.h", "#pragma once\n#include <string>\n");
        write(dir.path(), "engine/render/Gl.h", "#pragma once\n#include <epoxy/gl.h>\n");
        write(dir.path(), "engine/render/Pincel.h", "#pragma once\n#include \"engine/render/Gl.h\"\n");
        write(dir.path(), "comun/Limpio.cpp", "#include \"engine/core/Node.h\"\n");
        write(dir.path(), k.file, k.text);
        auto scan = scan_include_boundary(dir.path());
        EXPECT_EQ(described(scan.breaches), k.breaches);
    }
}
