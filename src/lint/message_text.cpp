#include "lint/message_text.hpp"

#include <cstddef>

namespace memscribe::lint {

namespace {

constexpr std::size_t longest_quote = 40;

}  // namespace

std::string quoted(std::string_view piece) {
    std::string text = "'";
    for (const char byte : piece.substr(0, longest_quote)) {
        append_visible(text, byte);
    }
    if (piece.size() > longest_quote) {
        text.append("...");
    }
    text.push_back('\'');
    return text;
}

std::string with_advice(std::string message, std::string_view hint, std::string_view suggestion) {
    if (!hint.empty()) {
        message.append(" (").append(hint).append(")");
    }
    if (!suggestion.empty()) {
        message.append("; did you mean ").append(quoted(suggestion)).append("?");
    }
    return message;
}

}  // namespace memscribe::lint
