#pragma once

#include <memory>
#include <string>

namespace platform {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of everything a scene owns (objects and components): a name and a life token that lets
// references find out that the object is gone.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::shared_ptr<ObjectLife>& life() const { return life_; }

private:
    std::string name_;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace platform
