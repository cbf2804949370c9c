/*
 * Sets up the common base of containers; derived classes do the placing.
 */
#include "engine/ui/Container.h"

namespace engine {

Container::Container(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::Pass); }

} // namespace engine
