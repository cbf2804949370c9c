#pragma once
#include "engine/core/Node.h"

#include <filesystem>
#include <memory>

namespace senderos {

// La pantalla del mundo del sendero: su raíz es el orquestador, con sus ajustes.
class EscenaSendero {
public:
    static constexpr const char* RUTA = "senderos/mundo";
    static std::unique_ptr<engine::Node> crear(const std::filesystem::path& datos, int mundo, int semilla);
};

} // namespace senderos
