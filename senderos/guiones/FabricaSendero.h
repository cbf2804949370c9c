#pragma once
#include "senderos/guiones/FabricaDeCriaturas.h"

namespace senderos {

// The trail world's own creature maker, which every trail world owns from
// its construction: the critters of every kind and the bosses, made with
// their world and player and added under the world's root.
class FabricaSendero : public FabricaDeCriaturas {
public:
    engine::Ref<comun::VistaDeBicho> crear_bicho(const Lugar& lugar, std::string_view clase,
                                                 std::string_view modo) override;
    engine::Ref<JefeDelMundo> crear_jefe(const Lugar& lugar, std::string_view clase,
                                         const JefeDelMundo::Ficha& ficha) override;
};

} // namespace senderos
