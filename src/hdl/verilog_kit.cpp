/*
 * Writes the bench kit's declarations for Verilog-2005 and SystemVerilog. One routine,
 * declarations(), makes the text of both files, and a Dialect decides the name prefixes, the
 * indent and the form of the function headers. The two public functions add a heading and, for
 * SystemVerilog, the lines that open and close the package. Lines are gathered in a KitText, so
 * the order of the calls is the order in the file.
 */
#include "hdl/verilog_kit.hpp"

#include "hdl/kit_text.hpp"
#include "memscribe/spell_hex.hpp"

namespace memscribe::hdl {

namespace {

// How one of the two files spells its declarations.
struct Dialect {
    std::string constant_prefix;  // "MEMSCRIBE_" or none
    std::string function_prefix;  // "memscribe_" or none
    // Chooses between a typed argument list with `return` and a separate input line with an
    // assignment to the function's name. It also decides whether KNOWN_OPCODES is written, which
    // only the Verilog-2005 file has.
    bool systemverilog;
    std::string indent;
};

// `bits` must be at least 1, as the subtraction is unsigned: 8 gives [7:0], while 0 would wrap
// around.
std::string range(unsigned bits) {
    return "[" + std::to_string(bits - 1) + ":0]";
}

// A sized literal: 8'h01.
std::string literal(std::uint64_t value, unsigned bits) {
    // The spelled value starts with "0x", which Verilog does not read, so two characters are
    // dropped and the width is put in front: 0x01 in 8 bits becomes 8'h01.
    const HexText hex = spell_hex(value, hex_digits_for(bits));
    return std::to_string(bits) + "'h" + std::string(hex.view().substr(2));
}

std::string constant(const Dialect& dialect, std::string_view name) {
    return dialect.constant_prefix + std::string(name);
}

std::string function_name(const Dialect& dialect, std::string_view name) {
    return dialect.function_prefix + std::string(name);
}

// A function of one argument: its header, its body (which sets `result`, the
// name the body assigns to) and its end.
void add_function(KitText& text, const Dialect& dialect, std::string_view name,
                  const std::string& result_range, const std::string& argument,
                  const std::string& body_expression) {
    const std::string full_name = function_name(dialect, name);
    if (dialect.systemverilog) {
        // An empty `result_range` declares a one-bit result, and the space that would follow the
        // range goes with it.
        text.line(dialect.indent, "function automatic logic " + result_range +
                                      (result_range.empty() ? "" : " ") + full_name + "(input logic " +
                                      argument + ");");
        text.line(dialect.indent, "    return " + body_expression + ";");
    } else {
        text.line(dialect.indent,
                  "function " + result_range + (result_range.empty() ? "" : " ") + full_name + ";");
        text.line(dialect.indent, "    input " + argument + ";");
        // Verilog-2005 has no `return`: a function gives its result by assigning to its own name,
        // so the name here must be the header's, prefix included.
        text.line(dialect.indent, "    " + full_name + " = " + body_expression + ";");
    }
    text.line(dialect.indent, "endfunction");
}

// "opcode == 8'h01 || opcode == 8'h02", or 1'b0 when no opcode matches.
std::string opcode_is_any_of(const KitFacts& facts, bool (*matches)(const KitCommand&)) {
    // The text names its operand `opcode`, so it fits only a function whose argument is called
    // that. `matches` is a plain function pointer, which a lambda converts to only when it
    // captures nothing.
    std::string expression;
    for (const KitCommand& command : facts.commands) {
        if (matches(command)) {
            expression += (expression.empty() ? "" : " || ") + std::string("opcode == ") +
                          literal(command.opcode, facts.opcode.bits);
        }
    }
    return expression.empty() ? "1'b0" : expression;
}

std::string declarations(const KitFacts& facts, const Dialect& dialect) {
    KitText text;
    const std::string& in = dialect.indent;
    // The settings are saved here and restored on the last line, so that both checks are off for
    // these declarations alone. Without this, a bench that uses a few of the names could get
    // warnings for the others.
    text.line(in, "/* verilator lint_save */");
    text.line(in, "/* verilator lint_off UNUSEDPARAM */");
    text.line(in, "/* verilator lint_off UNUSEDSIGNAL */");
    text.line(in, "localparam integer " + constant(dialect, "WORD_BITS") + " = " +
                      std::to_string(facts.word_bits) + ";");
    text.line(in, "// The word after the last command, where a bench stops.");
    text.line(in, "localparam " + range(facts.word_bits) + " " + constant(dialect, "END_WORD") + " = " +
                      literal(facts.end_word, facts.word_bits) + ";");
    for (const KitCommand& command : facts.commands) {
        text.line(in, "localparam " + range(facts.opcode.bits) + " " +
                          constant(dialect, "OPCODE_" + upper_case(command.keyword)) + " = " +
                          literal(command.opcode, facts.opcode.bits) + ";");
    }
    text.line(in, "// Each field is BITS bits from bit LSB up: the opcode and operand in a");
    text.line(in, "// command word, the data and strobe in the data word behind a command");
    text.line(in, "// whose has_data_word is 1.");
    // With the opcode in front, the loop over the constants and the one over the functions below
    // treat it like any other field.
    std::vector<KitField> fields{facts.opcode};
    fields.insert(fields.end(), facts.fields.begin(), facts.fields.end());
    for (const KitField& field : fields) {
        text.line(in, "localparam integer " + constant(dialect, field.name + "_LSB") + " = " +
                          std::to_string(field.lsb) + ";");
        text.line(in, "localparam integer " + constant(dialect, field.name + "_BITS") + " = " +
                          std::to_string(field.bits) + ";");
    }
    text.line(in, "// The strobe of a command whose line gives none.");
    text.line(in, "localparam " + range(facts.opcode.bits) + " " + constant(dialect, "STROBE_DEFAULT") +
                      " = " + literal(facts.strobe_default, facts.opcode.bits) + ";");
    if (!dialect.systemverilog) {
        // Verilog keeps text as a vector of eight bits a character, so the width is counted from
        // the text itself; a narrower one would cut off its first characters.
        const auto text_bits = static_cast<unsigned>(8 * facts.known_opcodes.size());
        text.line(in, "// The opcodes as memscribe_image's message on an unknown one lists them.");
        text.line(in, "localparam " + range(text_bits) + " " + constant(dialect, "KNOWN_OPCODES") + " = \"" +
                          facts.known_opcodes + "\";");
    }
    const std::string word = range(facts.word_bits) + " word";
    for (const KitField& field : fields) {
        // The upper bit is included in a part-select, hence the - 1: 8 bits from bit 0 are
        // word[7:0].
        add_function(
            text, dialect, field.function, range(field.bits), word,
            "word[" + std::to_string(field.lsb + field.bits - 1) + ":" + std::to_string(field.lsb) + "]");
    }
    const std::string opcode = range(facts.opcode.bits) + " opcode";
    text.line(in, "// Whether the command's data word follows its command word.");
    add_function(text, dialect, "has_data_word", "", opcode,
                 opcode_is_any_of(facts, [](const KitCommand& command) { return command.has_data_word; }));
    text.line(in, "// Whether a command has the opcode.");
    add_function(text, dialect, "known_opcode", "", opcode,
                 opcode_is_any_of(facts, [](const KitCommand&) { return true; }));

    // The keyword as text, "?" for an opcode of no command: the bench's
    // listing names each command by it.
    const std::string keyword_name = function_name(dialect, "keyword_of");
    const std::string keyword_range = range(8 * facts.keyword_length);
    // The zeros fill all characters but the last, so the result is as wide as a keyword: a length
    // of 3 gives {16'h0, "?"}, 24 bits. The length must be above 1, as a literal of no bits is not
    // valid Verilog.
    const std::string unknown = "{" + std::to_string(8 * (facts.keyword_length - 1)) + "'h0, \"?\"}";
    text.line(in, "// The command's keyword, \"?\" (NULs first) for an opcode of none.");
    // The body is a case statement, which add_function with its single expression cannot write, so
    // the header is spelled for both dialects here.
    if (dialect.systemverilog) {
        text.line(in, "function automatic logic " + keyword_range + " " + keyword_name + "(input logic " +
                          opcode + ");");
    } else {
        text.line(in, "function " + keyword_range + " " + keyword_name + ";");
        text.line(in, "    input " + opcode + ";");
    }
    text.line(in, "    case (opcode)");
    for (const KitCommand& command : facts.commands) {
        // Assigning to the function's name works in both dialects, as SystemVerilog still accepts
        // it beside `return`; the branches need no variants.
        text.line(in, "        " + literal(command.opcode, facts.opcode.bits) + ": " + keyword_name +
                          " = \"" + std::string(command.keyword) + "\";");
    }
    text.line(in, "        default: " + keyword_name + " = " + unknown + ";");
    text.line(in, "    endcase");
    text.line(in, "endfunction");
    text.line(in, "/* verilator lint_restore */");
    return text.take();
}

}  // namespace

std::string verilog_include(const KitFacts& facts) {
    KitText text;
    text.line("", "// memscribe's bench kit for a Verilog-2005 module: include it once in the");
    text.line("", "// body of each module that uses it. Made from memscribe's command table;");
    text.line("", "// not to be edited.");
    // The braces fill Dialect in the order of its members, so a member added in the middle shifts
    // the values here and in systemverilog_package.
    return text.take() + declarations(facts, {"MEMSCRIBE_", "memscribe_", false, ""});
}

std::string systemverilog_package(const KitFacts& facts) {
    KitText text;
    text.line("", "// memscribe's bench kit for SystemVerilog: import memscribe_pkg::*. Made");
    text.line("", "// from memscribe's command table; not to be edited.");
    text.line("", "package memscribe_pkg;");
    std::string body = text.take() + declarations(facts, {"", "", true, "    "});
    return body + "endpackage\n";
}

}  // namespace memscribe::hdl
