#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VALMOR::Core::ConfigAssets {

// Every problem found in the content, in the order found. A problem names the file (relative to the
// content folder, '/' separated), the JSON pointer of the value at fault and what is wrong. Warnings
// name the same for content that loads and plays but does less than it seems to (an obstacle the
// level builder will skip); they never make the report fail.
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
    void AddWarning(std::string file, std::string pointer, std::string what);

    bool ok() const { return problems_.empty(); }
    const std::vector<Problem>& problems() const { return problems_; }
    const std::vector<Problem>& warnings() const { return warnings_; }
    // One problem a line, each ending in '\n'; empty when ok().
    std::string Text() const;
    // One warning a line, each "warning: " and ending in '\n'.
    std::string WarningsText() const;

private:
    std::vector<Problem> problems_;
    std::vector<Problem> warnings_;
};

}  // namespace VALMOR::Core::ConfigAssets
