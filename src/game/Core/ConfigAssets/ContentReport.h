#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VALMOR::Core::ConfigAssets {

// Every problem found in the content, in the order found. A problem names the file (relative to the
// content folder, '/' separated), the JSON pointer of the value at fault and what is wrong.
class ContentReport {
public:
    struct Problem {
        std::string file;
        // RFC 6901; empty for the whole document.
        std::string pointer;
        std::string what;

        // "file: /pointer: what"; the whole document is written as "/".
        std::string Text() const;
    };

    void Add(std::string file, std::string pointer, std::string what);

    bool ok() const { return problems_.empty(); }
    const std::vector<Problem>& problems() const { return problems_; }
    // One problem a line, each ending in '\n'; empty when ok().
    std::string Text() const;

private:
    std::vector<Problem> problems_;
};

}  // namespace VALMOR::Core::ConfigAssets
