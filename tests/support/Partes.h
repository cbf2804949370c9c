#pragma once
// Walks a body's tree of parts, for the body tests.
#include "engine/core/Node.h"
#include "engine/render/MeshInstance3D.h"

#include <functional>
#include <vector>

namespace testing_support {

// Every part beneath `raiz`, at any depth, glints included, in tree order.
inline std::vector<engine::MeshInstance3D*> partes(const engine::Node& raiz) {
    std::vector<engine::MeshInstance3D*> out;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        for (const auto& hijo : n.children()) {
            if (auto* p = dynamic_cast<engine::MeshInstance3D*>(hijo.get())) out.push_back(p);
            walk(*hijo);
        }
    };
    walk(raiz);
    return out;
}

// How many direct children of `parte` are glints.
inline int brillos_de(const engine::Node& parte) {
    int n = 0;
    for (const auto& hijo : parte.children())
        if (hijo->name() == "Brillo") ++n;
    return n;
}

} // namespace testing_support
