/*
 * Turns a JSON level file into NIVELES checked levels, or into one message that tells what is
 * wrong with it. leer() checks the file on disk and loads its bytes, then hands them to
 * analizar(), which parses them and checks the outer shape. A LectorDeNivel then goes through each
 * needed entry. The first fault ends the work, and the answer carries its message without the
 * levels read so far. Inside, faults travel as strings, where an empty one means sound.
 */
#include "rivera/guiones/ArchivoNiveles.h"

#include "engine/core/Utf8.h"
#include "rivera/guiones/Casillas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace rivera {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Finds where broken JSON breaks, without exceptions: a SAX pass that keeps
// the parser's own message ("parse error at line 3, column 7: ...").
class BuscaError final : public json::json_sax_t {
public:
    // Stays empty unless parse_error() runs; analizar() then says "unreadable" instead.
    std::string mensaje;
    // The handlers for values return true so that the pass goes on until it meets the fault.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        mensaje = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (const size_t fin = mensaje.find("] "); mensaje.rfind("[json.", 0) == 0 && fin != std::string::npos)
            mensaje.erase(0, fin + 2);
        // Stops the pass, so the first fault is the one reported.
        return false;
    }
};

// A value as the file writes it, cut short for a message. Lists and objects
// are only named: written out, one nested deep enough would take the stack.
std::string muestra(const json& valor) {
    if (valor.is_array()) return "[...]";
    if (valor.is_object()) return "{...}";
    // The replace handler swaps malformed UTF-8 for a substitute character, where the default one
    // would throw.
    std::string texto = valor.dump(-1, ' ', false, json::error_handler_t::replace);
    // Counts bytes, with the quotes of a text included: 41 are cut to 37 plus three dots, 40 in
    // all, while exactly 40 stay whole.
    if (texto.size() > 40) texto = texto.substr(0, 37) + "...";
    return texto;
}

const char* tipo(const json& valor) {
    switch (valor.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "a list";
    case json::value_t::string: return "a text";
    case json::value_t::boolean: return "true or false";
    case json::value_t::binary: return "binary data";
    case json::value_t::discarded: return "nothing";
    // Signed, unsigned and floating numbers are separate types in the library and all end here.
    default: return "a number";
    }
}

// Checks one level entry; an empty answer means it is sound.
class LectorDeNivel {
public:
    LectorDeNivel(const json& entrada, int numero) : entrada_(entrada), numero_(numero) {}

    // The order matters: titulo() needs "nombre" filled in, the rows are measured against
    // nivel.ancho, and the ground check needs the rows. On a fault nivel is left partly filled,
    // and analizar() throws it away.
    std::string leer(Nivel& nivel) {
        if (!entrada_.is_object())
            return "level " + std::to_string(numero_) + " (\"mundos\"[" + std::to_string(numero_ - 1) + "]) is " +
                   tipo(entrada_) + ", not an object";
        std::string error;
        if (!(error = texto("nombre", nivel.nombre, true)).empty()) return error;
        if (nivel.titulo().empty()) return donde() + "\"nombre\" has an empty title after its last \"\u00b7\"";
        // The subtitle may be blank, but its key must still be there.
        if (!(error = texto("subtitulo", nivel.subtitulo, false)).empty()) return error;
        if (!(error = texto("jefe", nivel.jefe, true)).empty()) return error;
        if (!(error = ancho(nivel.ancho)).empty()) return error;
        if (!(error = filas(nivel)).empty()) return error;
        return entrada_con_suelo(nivel);
    }

private:
    std::string donde() const {
        return "level " + std::to_string(numero_) + " (\"mundos\"[" + std::to_string(numero_ - 1) + "]): ";
    }

    // The pointer leads into the parsed document and is good only while that lives. error is
    // written only when the answer is null.
    const json* clave(const char* nombre, std::string& error) const {
        auto it = entrada_.find(nombre);
        if (it == entrada_.end()) {
            error = donde() + "no \"" + nombre + "\"";
            return nullptr;
        }
        return &*it;
    }

    std::string texto(const char* nombre, std::string& destino, bool no_vacio) const {
        std::string error;
        const json* valor = clave(nombre, error);
        if (!valor) return error;
        if (!valor->is_string())
            return donde() + "\"" + nombre + "\" is " + tipo(*valor) + " (" + muestra(*valor) + "), not a text";
        destino = valor->get<std::string>();
        // Measures bytes, not letters: an "ñ" in UTF-8 takes two.
        if (destino.size() > ArchivoNiveles::TEXTO_MAX)
            return donde() + "\"" + nombre + "\" is " + std::to_string(destino.size()) + " bytes long; at most " +
                   std::to_string(ArchivoNiveles::TEXTO_MAX) + " fit on screen";
        if (destino.find_first_not_of(" \t\r\n") == std::string::npos && no_vacio)
            return donde() + "\"" + nombre + "\" is empty";
        // Read as unsigned because the bytes of an accented letter are above 0x7f; as signed chars
        // they would be negative and count as control characters. Tabs and line breaks are refused
        // here even between words.
        for (unsigned char c : destino)
            if (c < 0x20) return donde() + "\"" + nombre + "\" holds a control character";
        return {};
    }

    std::string ancho(int& destino) const {
        std::string error;
        const json* valor = clave("ancho", error);
        if (!valor) return error;
        const std::string regla = "\"ancho\" must be a whole number from " + std::to_string(ArchivoNiveles::ANCHO_MIN) +
                                  " to " + std::to_string(ArchivoNiveles::ANCHO_MAX) + ", not " + muestra(*valor);
        // Must come before get<double>(), which throws on a value that is not a number.
        if (!valor->is_number()) return donde() + regla;
        const double d = valor->get<double>();
        // A number written as 40.0 has no fraction and counts as whole, while 40.5 fails. The
        // range is tested before the cast below, so int() gets a value that fits.
        if (!(d >= ArchivoNiveles::ANCHO_MIN && d <= ArchivoNiveles::ANCHO_MAX) || d != std::floor(d))
            return donde() + regla;
        destino = int(d);
        return {};
    }

    std::string filas(Nivel& nivel) const {
        std::string error;
        const json* valor = clave("filas", error);
        if (!valor) return error;
        if (!valor->is_array()) return donde() + "\"filas\" is " + tipo(*valor) + ", not a list of rows";
        // The bounds are tested before the reserve and the loop, so an oversized list costs no
        // further work.
        if (valor->size() < size_t(ArchivoNiveles::ALTO_MIN) || valor->size() > size_t(ArchivoNiveles::ALTO_MAX))
            return donde() + "\"filas\" holds " + std::to_string(valor->size()) + " rows; a level has " +
                   std::to_string(ArchivoNiveles::ALTO_MIN) + " to " + std::to_string(ArchivoNiveles::ALTO_MAX);
        nivel.filas.clear();
        nivel.filas.reserve(valor->size());
        for (size_t r = 0; r < valor->size(); ++r) {
            const json& fila = (*valor)[r];
            const std::string en = donde() + "row " + std::to_string(r) + " (\"filas\"[" + std::to_string(r) + "])";
            if (!fila.is_string()) return en + " is " + tipo(fila) + ", not a text";
            const std::string& s = fila.get_ref<const std::string&>();
            std::string casillas;
            casillas.reserve(std::min(s.size(), size_t(nivel.ancho) + 1));
            // Stops one tile past the width, which is enough to know the row is too long: with a
            // width of 10, a row of 5000 characters is decoded only up to the 11th.
            for (size_t b = 0; b < s.size() && casillas.size() <= size_t(nivel.ancho);) {
                const engine::utf8::Character ch = engine::utf8::decode(s, b);
                b += ch.bytes;
                // One character makes one tile, however many bytes it takes. Whatever is outside
                // printable ASCII becomes a single OTRA, so an "ñ" moves the tiles after it by one
                // place, not two.
                const bool imprimible = ch.valid && ch.code >= 0x20 && ch.code <= 0x7e;
                casillas.push_back(imprimible ? char(ch.code) : ArchivoNiveles::OTRA);
            }
            // The real length is counted only here, for the message. A shorter row passes and is
            // stored as it is, without padding.
            if (casillas.size() > size_t(nivel.ancho))
                return en + " is " + std::to_string(engine::utf8::length(s)) + " tiles long, wider than \"ancho\" " +
                       std::to_string(nivel.ancho);
            nivel.filas.push_back(std::move(casillas));
        }
        return {};
    }

    // The player falls in at x = 4 from row 7's top: column 4 must hold
    // ground somewhere below, or every life ends in the river.
    std::string entrada_con_suelo(const Nivel& nivel) const {
        const int columna = int(Casillas::ENTRADA_X);
        // One solid tile is enough. A level with no rows from the starting one down never enters
        // the loop and is refused as well.
        for (int r = Casillas::ENTRADA_BAJO_TOPE; r < nivel.alto(); ++r)
            if (nivel.solido(columna, r)) return {};
        return donde() + "no ground under the entry: column " + std::to_string(columna) + " holds no solid tile from row " +
               std::to_string(Casillas::ENTRADA_BAJO_TOPE) + " down";
    }

    // A reference, not a copy: the parsed document must outlive the reader, as datos does in
    // analizar().
    const json& entrada_;
    // Counts from 1 for the messages, so level 3 is "mundos"[2].
    int numero_;
};

// Starts from a fresh Lectura, which is how levels already read are dropped on a fault.
ArchivoNiveles::Lectura falla(std::string_view nombre, const std::string& que) {
    ArchivoNiveles::Lectura l;
    l.error = std::string(nombre) + ": " + que;
    return l;
}

} // namespace

ArchivoNiveles::Lectura ArchivoNiveles::analizar(std::string_view nombre, std::string_view texto) {
    // Tested here as well as in leer(), since a caller may pass text that did not come from the
    // file.
    if (texto.size() > BYTES_MAX)
        return falla(nombre, std::to_string(texto.size()) + " bytes; a level file is at most " +
                                 std::to_string(BYTES_MAX));
    // The false turns exceptions off; broken text gives a discarded value instead.
    const json datos = json::parse(texto, nullptr, false);
    if (datos.is_discarded()) {
        BuscaError busca;
        // The first parse leaves no message behind, so broken text is read a second time just to
        // get one. The result is ignored because only busca.mensaje matters.
        json::sax_parse(texto, &busca);
        return falla(nombre, "not valid JSON: " + (busca.mensaje.empty() ? std::string("unreadable") : busca.mensaje));
    }
    if (!datos.is_object()) return falla(nombre, std::string("the top level is ") + tipo(datos) + ", not an object");
    auto mundos = datos.find("mundos");
    if (mundos == datos.end()) return falla(nombre, "no \"mundos\" list of levels");
    if (!mundos->is_array()) return falla(nombre, std::string("\"mundos\" is ") + tipo(*mundos) + ", not a list of levels");
    // Too few levels is a fault, but extra ones are not: the loop below stops at NIVELES and
    // leaves them unread and unchecked.
    if (mundos->size() < size_t(NIVELES))
        return falla(nombre, "\"mundos\" holds " + std::to_string(mundos->size()) + " levels; the game needs " +
                                 std::to_string(NIVELES));

    Lectura lectura;
    lectura.niveles.resize(NIVELES);
    for (int i = 0; i < NIVELES; ++i) {
        LectorDeNivel lector((*mundos)[size_t(i)], i + 1);
        if (std::string error = lector.leer(lectura.niveles[size_t(i)]); !error.empty()) return falla(nombre, error);
    }
    return lectura;
}

ArchivoNiveles::Lectura ArchivoNiveles::leer(const fs::path& raiz_datos) {
    const fs::path ruta = raiz_datos / RUTA;
    std::error_code ec;
    const fs::file_status estado = fs::status(ruta, ec);
    // Tested before ec, because a missing file may set ec too and would then get the general
    // message.
    if (estado.type() == fs::file_type::not_found) {
        Lectura l;
        l.error = std::string("Falta ") + RUTA;
        return l;
    }
    if (ec) return falla(RUTA, "cannot open it (" + ec.message() + ")");
    // A folder or a named pipe in its place is refused before a byte is read.
    if (estado.type() != fs::file_type::regular) return falla(RUTA, "not a regular file; not read");
    // The size is known and limited before the buffer is allocated, so a huge file is refused
    // without being loaded.
    const uintmax_t bytes = fs::file_size(ruta, ec);
    if (ec) return falla(RUTA, "cannot read it (" + ec.message() + ")");
    if (bytes > BYTES_MAX)
        return falla(RUTA, std::to_string(bytes) + " bytes; a level file is at most " + std::to_string(BYTES_MAX));
    // Binary mode keeps line ends untranslated, so the count read can match the size on disk.
    std::ifstream archivo(ruta, std::ios::binary);
    if (!archivo) return falla(RUTA, "cannot open it");
    std::string texto;
    texto.resize(size_t(bytes));
    archivo.read(texto.data(), std::streamsize(bytes));
    // Fewer bytes than file_size() gave, as when the file shrinks in between, is a fault; half a
    // level file is never parsed.
    if (archivo.gcount() != std::streamsize(bytes)) return falla(RUTA, "cannot read it whole");
    return analizar(RUTA, texto);
}

} // namespace rivera
