#pragma once

namespace platform {

// `co_await NextFixedStep{}` inside a routine: resumes after the next physics step to run (from
// inside FixedUpdate that is the current step's; from a routine resumed after a physics step, the
// following one). While the game is paused no fixed step runs, so the routine waits.
struct NextFixedStep {};

}  // namespace platform
