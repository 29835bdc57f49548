#pragma once

#include <string>
#include <utility>

#include "platform/math/Color.h"

namespace platform {

// A surface image by name. The generated meshes carry no texture coordinates, so a texture is drawn as
// its one colour over the whole part that wears it (a uniform's cloth); a material multiplies it with
// its "_BaseColor". Immutable once made, so materials share it.
class Texture {
public:
    Texture(std::string name, const Color& color) : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    const Color& color() const { return color_; }

private:
    std::string name_;
    Color color_;
};

}  // namespace platform
