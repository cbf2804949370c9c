#pragma once
#include "comun/Reglas.h"
#include "engine/core/Node.h"

#include <filesystem>
#include <memory>

namespace rivera {

// The riverbank world screen: a visit whose mode is the riverbank world.
class EscenaRivera {
public:
    static constexpr const char* RUTA = comun::Reglas::PANTALLA_RIVERA;
    static std::unique_ptr<engine::Node> crear(const std::filesystem::path& datos, int mundo);
};

} // namespace rivera
