/*
 * Constructs a template and rejects an empty builder at once, so Build does not meet one later.
 */
#include "platform/di/Template.h"

#include <stdexcept>
#include <utility>

namespace platform {

Template::Template(std::string name, Builder builder, std::shared_ptr<const Component> prototype)
    : name_(std::move(name)), builder_(std::move(builder)), prototype_(std::move(prototype)) {
    if (!builder_) throw std::invalid_argument("template '" + name_ + "' has no builder");
}

}  // namespace platform
