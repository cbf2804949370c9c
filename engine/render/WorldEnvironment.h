#pragma once
#include "engine/core/Node.h"
#include "engine/render/Environment.h"

namespace engine {

// Gives its view (the screen, or the offscreen view it lives in) its
// environment; the first one found in tree order counts.
class WorldEnvironment : public Node {
public:
    using Node::Node;
    Environment environment;
};

} // namespace engine
