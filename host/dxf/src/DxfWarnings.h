#pragma once
// What reading or saving a drawing has to say, one line a message. A file
// with thousands of the same fault gives the first hundred and a count of
// the rest.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cadhost {

class DxfWarnings {
public:
    static constexpr size_t kLeftOut = static_cast<size_t>(-1);

    explicit DxfWarnings(std::vector<std::string>& into) : into_(into) {}

    // Where the message went in the list; kLeftOut when it was left out
    // (past the most kept, counted in the last line).
    size_t add(std::string_view what) {
        if (leftOut_ == 0 && into_.size() < kMost) {
            into_.emplace_back(what);
            return into_.size() - 1;
        }
        if (leftOut_++ == 0) into_.emplace_back();
        into_.back() = "... and " + std::to_string(leftOut_) + " more";
        return kLeftOut;
    }
    // What only a later step tells, appended to a message kept at index.
    void complete(size_t index, std::string_view rest) { into_.at(index) += rest; }

private:
    static constexpr size_t kMost = 100;
    std::vector<std::string>& into_;
    size_t leftOut_ = 0;
};

}  // namespace cadhost
