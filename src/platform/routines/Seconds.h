#pragma once

namespace platform {

// `co_await Seconds{t}` inside a routine: resumes with the routines of the first frame whose
// scaled Time::time has reached the time at the wait plus `seconds`. At a time scale of 0 it
// never resumes; `seconds` <= 0 waits one frame.
struct Seconds {
    double seconds = 0.0;
};

}  // namespace platform
