/*
 * Checks that a generated trail can be written to JSON and read back unchanged, and that a damaged
 * document is refused with a message instead of an exception. A real generated world feeds the
 * writing and round-trip tests. A small valid 9 x 3 trail feeds the reading tests, which either
 * add harmless changes to it or spoil it through a table of named cases. Since that small trail
 * reads well as it stands, a refusal can be put down to the change a case made.
 */
#include "senderos/guiones/ResultadoSendero.h"

#include "senderos/guiones/Mundos.h"
#include "senderos/guiones/Sendero.h"

#include <gtest/gtest.h>

#include <ostream>
#include <nlohmann/json.hpp>

#include <functional>

using nlohmann::json;
using senderos::Mundos;
using senderos::ResultadoSendero;
using senderos::Sendero;

namespace {

// Generates world 2 from its registered size and options with the seed 1970 + 202 = 2172. The
// tests below expect these exact values, so changing the seed or the world means changing them
// too.
ResultadoSendero un_mundo() {
    const Mundos::Registro& r = Mundos::registro(2);
    return Sendero::generar(r.ancho, r.alto, 1970 + 202, Sendero::opciones_de(r));
}

// A small hand-made trail in the shape of a generated one.
json pequeno() {
    // The parts agree with one another: three rows of 9 characters, the entrance on the E at (1,
    // 1), the boss on the middle B at (5, 1), and the arena from (4, 1) to (6, 1) with both
    // corners included. Any edit must keep this agreement, or the bad cases would be refused for
    // the wrong reason.
    return json{{"filas", {"#########", "#E..BBB.#", "#########"}},
                {"ancho", 9},
                {"alto", 3},
                {"semilla", 4},
                {"entrada", {1, 1}},
                {"jefe", {5, 1}},
                {"arena", {4, 1, 6, 1}},
                {"espina", 6},
                {"alcobas", 0}};
}

} // namespace

TEST(ResultadoSendero, JsonConExactamenteLasClavesDelResultado) {
    const json j = un_mundo().a_json();
    std::vector<std::string> claves;
    for (auto it = j.begin(); it != j.end(); ++it) claves.push_back(it.key());
    // Sorting takes the key order out of the comparison, so it fails only for a missing, extra or
    // renamed key.
    std::sort(claves.begin(), claves.end());
    EXPECT_EQ(claves, (std::vector<std::string>{"alcobas", "alto", "ancho", "arena", "entrada", "espina", "filas",
                                                "jefe", "semilla"}));
    // The outer size is the number of rows, the grid's height of 28; the length of a row is its
    // width of 70.
    EXPECT_EQ(j["filas"].size(), 28u);
    EXPECT_EQ(j["filas"][0].get<std::string>().size(), 70u);
    EXPECT_EQ(j["semilla"], 2172);
    EXPECT_EQ(j["entrada"], json({2, 6}));
    EXPECT_EQ(j["arena"].size(), 4u);
}

TEST(ResultadoSendero, IdaYVueltaDevuelveLoMismo) {
    const ResultadoSendero r = un_mundo();
    const std::optional<ResultadoSendero> leido = ResultadoSendero::desde_json(r.a_json());
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(*leido, r);
    // Through text too, as a data file would hold it.
    EXPECT_EQ(ResultadoSendero::desde_json(json::parse(r.a_json().dump())), r);
}

TEST(ResultadoSendero, ClavesDeMasSePasanPorAlto) {
    json j = pequeno();
    j["mundo"] = 3;
    j["nota"] = "hecho a mano";
    std::string error;
    // The error text is passed along so that, if the read fails, the assertion below can say why.
    const std::optional<ResultadoSendero> r = ResultadoSendero::desde_json(j, &error);
    ASSERT_TRUE(r.has_value()) << error;
    EXPECT_EQ(r->filas[1], "#E..BBB.#");
    EXPECT_EQ(r->entrada, senderos::Celda(1, 1));
    EXPECT_EQ(r->arena, (ResultadoSendero::Recuadro{4, 1, 6, 1}));
    EXPECT_EQ(r->espina, 6);
}

// One way to damage the valid trail. nombre also becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct CasoMalo {
    const char* nombre;
    std::function<void(json&)> estropear;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as CasoMalo.
// Without it, failures would show the raw bytes of the struct.
void PrintTo(const CasoMalo& c, std::ostream* os) { *os << c.nombre; }

class JsonMalo : public testing::TestWithParam<CasoMalo> {};

TEST(ResultadoSendero, EspinaYAlcobasHastaLasCeldasDeLaGrilla) {
    json j = pequeno();
    // 9 × 3 = 27 cells is the highest count accepted for either field; the bad cases below use 28
    // to fix the other side of the limit.
    j["espina"] = 27;
    j["alcobas"] = 27;
    const std::optional<ResultadoSendero> r = ResultadoSendero::desde_json(j);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->espina, 27);
    EXPECT_EQ(r->alcobas, 27);
}

// Each case works on its own fresh copy, so damage does not build up from one to the next.
TEST_P(JsonMalo, NoSeLeeYDiceQuePasa) {
    json j = pequeno();
    GetParam().estropear(j);
    std::string error;
    std::optional<ResultadoSendero> r;
    // The call must report trouble through its return value and the text alone. A JSON library
    // exception, such as one for a missing key or a wrong type, has to be caught inside.
    EXPECT_NO_THROW(r = ResultadoSendero::desde_json(j, &error));
    EXPECT_FALSE(r.has_value());
    EXPECT_FALSE(error.empty());
    // The same document is read again without an error string, because the refusal must also work
    // when there is nowhere to write the message.
    EXPECT_NO_THROW(r = ResultadoSendero::desde_json(j));
    EXPECT_FALSE(r.has_value());
}

// The cases go from a wrong root, through missing keys and wrong types, to sizes and cells that do
// not fit. Columns run from 0 to 8, so an entrance at x = 9 is just outside. A width of 9.0 is
// refused for being a real number although its value matches. The huge values guard against
// narrowing before the range check: 2 to the power 40 cut to 32 bits is 0, which would pass as a
// valid spine length.
INSTANTIATE_TEST_SUITE_P(
    ResultadoSendero, JsonMalo,
    testing::Values(
        CasoMalo{"lista", [](json& j) { j = json::array({1, 2}); }},
        CasoMalo{"nulo", [](json& j) { j = nullptr; }},
        CasoMalo{"texto", [](json& j) { j = "filas"; }},
        CasoMalo{"sin_filas", [](json& j) { j.erase("filas"); }},
        CasoMalo{"sin_ancho", [](json& j) { j.erase("ancho"); }},
        CasoMalo{"sin_alto", [](json& j) { j.erase("alto"); }},
        CasoMalo{"sin_semilla", [](json& j) { j.erase("semilla"); }},
        CasoMalo{"sin_entrada", [](json& j) { j.erase("entrada"); }},
        CasoMalo{"sin_jefe", [](json& j) { j.erase("jefe"); }},
        CasoMalo{"sin_arena", [](json& j) { j.erase("arena"); }},
        CasoMalo{"sin_espina", [](json& j) { j.erase("espina"); }},
        CasoMalo{"sin_alcobas", [](json& j) { j.erase("alcobas"); }},
        CasoMalo{"filas_texto", [](json& j) { j["filas"] = "#E#"; }},
        CasoMalo{"filas_vacias", [](json& j) { j["filas"] = json::array(); }},
        CasoMalo{"fila_numero", [](json& j) { j["filas"][1] = 7; }},
        CasoMalo{"filas_disparejas", [](json& j) { j["filas"][2] = "####"; }},
        CasoMalo{"fila_vacia", [](json& j) { j["filas"] = {"", "", ""}; }},
        CasoMalo{"ancho_distinto", [](json& j) { j["ancho"] = 10; }},
        CasoMalo{"alto_distinto", [](json& j) { j["alto"] = 2; }},
        CasoMalo{"ancho_texto", [](json& j) { j["ancho"] = "9"; }},
        CasoMalo{"ancho_real", [](json& j) { j["ancho"] = 9.0; }},
        CasoMalo{"semilla_texto", [](json& j) { j["semilla"] = "1970"; }},
        CasoMalo{"semilla_real", [](json& j) { j["semilla"] = 1970.5; }},
        CasoMalo{"semilla_enorme", [](json& j) { j["semilla"] = std::numeric_limits<uint64_t>::max(); }},
        CasoMalo{"entrada_de_tres", [](json& j) { j["entrada"] = {1, 1, 1}; }},
        CasoMalo{"entrada_real", [](json& j) { j["entrada"] = {1.5, 1}; }},
        CasoMalo{"entrada_afuera", [](json& j) { j["entrada"] = {9, 1}; }},
        CasoMalo{"entrada_negativa", [](json& j) { j["entrada"] = {-1, 1}; }},
        CasoMalo{"entrada_objeto", [](json& j) { j["entrada"] = {{"x", 1}, {"y", 1}}; }},
        CasoMalo{"jefe_afuera", [](json& j) { j["jefe"] = {5, 3}; }},
        CasoMalo{"arena_de_tres", [](json& j) { j["arena"] = {4, 1, 6}; }},
        CasoMalo{"arena_al_reves", [](json& j) { j["arena"] = {6, 1, 4, 1}; }},
        CasoMalo{"arena_afuera", [](json& j) { j["arena"] = {4, 1, 9, 1}; }},
        CasoMalo{"espina_negativa", [](json& j) { j["espina"] = -1; }},
        CasoMalo{"espina_enorme", [](json& j) { j["espina"] = int64_t{1} << 40; }},
        CasoMalo{"alcobas_texto", [](json& j) { j["alcobas"] = "0"; }},
        // Spine cells and alcoves are cells: 27 fit the 9 x 3 grid, 28 do not.
        CasoMalo{"espina_mas_que_celdas", [](json& j) { j["espina"] = 28; }},
        CasoMalo{"alcobas_mas_que_celdas", [](json& j) { j["alcobas"] = 28; }},
        CasoMalo{"espina_real", [](json& j) { j["espina"] = 6.5; }},
        CasoMalo{"espina_int_max", [](json& j) { j["espina"] = std::numeric_limits<int>::max(); }},
        CasoMalo{"alcobas_int_min", [](json& j) { j["alcobas"] = std::numeric_limits<int>::min(); }},
        CasoMalo{"arena_int_max", [](json& j) { j["arena"] = {4, 1, std::numeric_limits<int>::max(), 1}; }},
        CasoMalo{"arena_int_min", [](json& j) { j["arena"] = {std::numeric_limits<int>::min(), 1, 6, 1}; }},
        CasoMalo{"jefe_enorme", [](json& j) { j["jefe"] = {std::numeric_limits<uint64_t>::max(), 1}; }}),
    [](const testing::TestParamInfo<CasoMalo>& i) { return std::string(i.param.nombre); });
