#pragma once

namespace platform {

// `co_await NextFrame{}` inside a routine: resumes with the routines of the next frame (after
// Update), never in the frame in which the wait began.
struct NextFrame {};

}  // namespace platform
