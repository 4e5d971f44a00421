#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace memscribe::hdl {

// A generated file's text, a line at a time, each ended by LF alone.
class KitText {
public:
    void line(std::string_view indent, std::string_view text) {
        if (!text.empty()) {
            text_.append(indent).append(text);
        }
        text_.push_back('\n');
    }
    std::string take() { return std::exchange(text_, {}); }

private:
    std::string text_;
};

}  // namespace memscribe::hdl
