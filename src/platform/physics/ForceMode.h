#pragma once

namespace platform {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,    // newtons, acting through the next physics step (cleared after it)
    Impulse,  // newton-seconds, changing the velocity at once
};

}  // namespace platform
