/*
 * Creates each object's life token and clears it on destruction, so Refs read absent.
 */
#include "platform/scene/Object.h"

namespace platform {

Object::Object(std::string name)
    : name_(std::move(name)), life_(std::make_shared<ObjectLife>(ObjectLife{this})) {}

Object::~Object() {
    life_->object = nullptr;
}

}  // namespace platform
