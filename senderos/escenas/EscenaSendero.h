#pragma once
#include "comun/Reglas.h"
#include "engine/core/Node.h"

#include <filesystem>
#include <memory>

namespace senderos {

// The trail world screen: a visit whose mode is the trail world, with the screen's settings.
class EscenaSendero {
public:
    static constexpr const char* RUTA = comun::Reglas::PANTALLA_SENDERO;
    static std::unique_ptr<engine::Node> crear(const std::filesystem::path& datos, int mundo, int semilla);
};

} // namespace senderos
