#include "lint/suppression_spelling.hpp"

#include <algorithm>

#include "lint/finding.hpp"
#include "memscribe/script/lint_suppression.hpp"
#include "memscribe/script/script_bytes.hpp"

namespace memscribe::lint {

namespace {

using lint_suppression::directive;
using lint_suppression::disable;

// The directive's name and its verb, without their marks.
constexpr std::string_view program_name = directive.substr(0, directive.size() - 1);
constexpr std::string_view verb = disable.substr(0, disable.size() - 1);
constexpr std::size_t hyphen_in_name = program_name.find('-');

char lower(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// Whether `text` at `at` holds `word`, in any case.
bool holds_at(std::string_view text, std::size_t at, std::string_view word) {
    if (at > text.size() || text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t index = 0; index < word.size(); ++index) {
        if (lower(text[at + index]) != word[index]) {
            return false;
        }
    }
    return true;
}

std::size_t after_blanks(std::string_view text, std::size_t at) {
    return std::min(text.find_first_not_of(separator_bytes, at), text.size());
}

// Each name of the list at `at` as the lint reads a list: to the next blank
// that follows no comma. Gives one past the list's last byte, 0 for a list
// of no name.
template <typename Take>
std::size_t for_each_listed(std::string_view text, std::size_t at, Take take) {
    std::size_t list_end = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of(lint_suppression::list_ends, at), text.size());
        if (end > at) {
            take(text.substr(at, end - at));
            list_end = end;
        }
        if (end == text.size() || text[end] != ',') {
            break;
        }
        list_end = end + 1;
        at = after_blanks(text, end + 1);
    }
    return list_end;
}

// The code a listed name is meant as: itself where it is one, else the
// nearest code where one is near enough.
std::string_view meant_code(std::string_view name) {
    if (codes_from_list(name)) {
        return name;
    }
    const std::string_view near = nearest_code_name(name);
    return near.empty() ? name : near;
}

}  // namespace

bool mentions_the_lint(std::string_view comment) {
    // The hyphen has no case, so the bytes can be searched for it at speed.
    for (std::size_t at = comment.find('-', hyphen_in_name); at != std::string_view::npos;
         at = comment.find('-', at + 1)) {
        if (holds_at(comment, at - hyphen_in_name, program_name)) {
            return true;
        }
    }
    return false;
}

std::optional<MisspeltSuppression> misspelt_suppression(std::string_view comment) {
    for (std::size_t hyphen = comment.find('-', hyphen_in_name); hyphen != std::string_view::npos;
         hyphen = comment.find('-', hyphen + 1)) {
        const std::size_t begin = hyphen - hyphen_in_name;
        if (!holds_at(comment, begin, program_name)) {
            continue;
        }
        std::size_t at = begin + program_name.size();
        const bool colon = at < comment.size() && comment[at] == ':';
        at = after_blanks(comment, at + (colon ? 1 : 0));
        if (!holds_at(comment, at, verb)) {
            continue;
        }
        at = after_blanks(comment, at + verb.size());
        if (at == comment.size() || comment[at] != '=') {
            continue;
        }
        const std::size_t equals = at;
        const std::size_t list = after_blanks(comment, equals + 1);
        // Spelled right: the lint reads its list, or finds its codes unknown.
        const std::size_t exact_verb =
            std::min(comment.find_first_not_of(" \t", begin + directive.size()), comment.size());
        if (comment.substr(begin, directive.size()) == directive &&
            comment.substr(exact_verb, disable.size()) == disable && exact_verb + verb.size() == equals &&
            list == equals + 1 && list < comment.size()) {
            return std::nullopt;
        }
        std::string codes;
        const std::size_t end = for_each_listed(comment, list, [&](std::string_view name) {
            codes.append(codes.empty() ? "" : ",").append(meant_code(name));
        });
        MisspeltSuppression misspelt{begin, std::max(end, equals + 1), {}};
        if (!codes.empty()) {
            misspelt.spelling = std::string(directive) + " " + std::string(disable) + codes;
        }
        return misspelt;
    }
    return std::nullopt;
}

}  // namespace memscribe::lint
