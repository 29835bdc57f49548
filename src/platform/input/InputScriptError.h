#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// An input script that cannot be replayed. what() reads "file:line: problem"; line 0 means the file
// as a whole (it cannot be opened).
class InputScriptError : public std::runtime_error {
public:
    InputScriptError(std::string file, int line, std::string problem);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    int line_;
    std::string problem_;
};

}  // namespace platform
