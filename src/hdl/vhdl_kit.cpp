/*
 * Writes the bench kit's VHDL package: first the constants and function declarations, then a body
 * that defines the functions. vhdl_package() passes one KitText through add_declarations and
 * add_helpers and appends the loader, a fixed text that reaches the table's facts through the
 * generated names. A function declared in the first half must be defined in the second with the
 * same name, parameters and types, or the package does not compile. Fields no wider than an opcode
 * are returned as naturals, the others as vectors, and gives_natural settles this for both halves.
 */
#include "hdl/vhdl_kit.hpp"

#include "hdl/kit_text.hpp"

namespace memscribe::hdl {

namespace {

// The loader, written against the package's own names: it restates no field.
// It reads as memscribe-dump --check does, line by line, and stops at the
// first finding that it checks for.
constexpr std::string_view load_image_body = R"(
    -- The line of its words, and the message, as memscribe-dump --check
    -- gives its finding (less the column).
    procedure load_image(name : string; words : out memscribe_words; count : out natural) is
        type walk_state is (command_word, data_word, past_end);
        file image_file : text;
        variable status : file_open_status;
        variable text_line : line;
        variable line_number : natural := 0;
        variable length : natural;
        variable checked : natural;
        variable wrong : natural;
        variable byte : character;
        variable word : bit_vector(WORD_BITS - 1 downto 0);
        variable opcode : natural;
        variable words_read : natural := 0;
        variable last_word_line : natural := 0;
        variable state : walk_state := command_word;
        variable pending_opcode : natural := 0;
        variable pending_index : natural := 0;
        variable pending_line : natural := 0;
        variable end_index : natural := 0;
        variable end_line : natural := 0;
        variable words_past_end : natural := 0;
        variable first_past_end_line : natural := 0;
        variable depth_line : natural := 0;

        procedure fail(at_line : natural; message : string) is
        begin
            report name & ":" & integer'image(at_line) & ": error: " & message severity failure;
        end procedure;

        function count_of(number : natural; thing : string) return string is
        begin
            if number = 1 then
                return integer'image(number) & " " & thing;
            end if;
            return integer'image(number) & " " & thing & "s";
        end function;

        function byte_text(which : character) return string is
        begin
            if character'pos(which) > 16#20# and character'pos(which) < 16#7F# and which /= ''' then
                return "'" & which & "'";
            end if;
            return "byte " & hex_of(character'pos(which), 2);
        end function;
    begin
        count := 0;
        file_open(status, image_file, name, read_mode);
        if status /= open_ok then
            report "memscribe_image: cannot open '" & name & "'" severity failure;
            return;
        end if;
        while not endfile(image_file) loop
            readline(image_file, text_line);
            line_number := line_number + 1;
            length := text_line'length;
            -- A CR before the line feed ends the line; it is none of its bytes.
            if length > 0 and text_line(text_line'low + length - 1) = CR then
                length := length - 1;
            end if;
            if depth_line /= 0 then
                -- Past the depth only the words are counted, for the message.
                if length > 0 then
                    words_read := words_read + 1;
                end if;
            elsif length = 0 then
                fail(line_number, "empty line [empty-line]");
                file_close(image_file);
                return;
            else
                checked := length;
                if checked > WORD_BITS then
                    checked := WORD_BITS;
                end if;
                wrong := 0;
                for column in 1 to checked loop
                    byte := text_line(text_line'low + column - 1);
                    if byte = '0' then
                        word(WORD_BITS - column) := '0';
                    elsif byte = '1' then
                        word(WORD_BITS - column) := '1';
                    else
                        wrong := column;
                        exit;
                    end if;
                end loop;
                if wrong /= 0 then
                    fail(line_number, byte_text(byte) & " is not a binary digit [not-binary]");
                elsif length > WORD_BITS then
                    fail(line_number, "too long: " & count_of(length, "byte") & ", not " &
                         integer'image(WORD_BITS) & " binary digits [too-long]");
                elsif length < WORD_BITS then
                    fail(line_number, "too short: " & count_of(length, "binary digit") & ", not " &
                         integer'image(WORD_BITS) & " [too-short]");
                end if;
                if wrong /= 0 or length /= WORD_BITS then
                    file_close(image_file);
                    return;
                end if;
                case state is
                    when command_word =>
                        if is_end_word(word) then
                            state := past_end;
                            end_index := words_read;
                            end_line := line_number;
                        else
                            opcode := opcode_of(word);
                            if not known_opcode(opcode) then
                                fail(line_number, "opcode " & hex_of(opcode, (OPCODE_BITS + 3) / 4) &
                                     " is none of " & KNOWN_OPCODES & " [unknown-opcode]");
                                file_close(image_file);
                                return;
                            end if;
                            if has_data_word(opcode) then
                                state := data_word;
                                pending_opcode := opcode;
                                pending_index := words_read;
                                pending_line := line_number;
                            end if;
                        end if;
                    when data_word =>
                        state := command_word;
                    when past_end =>
                        if words_past_end = 0 then
                            first_past_end_line := line_number;
                        end if;
                        words_past_end := words_past_end + 1;
                end case;
                if words_read < words'length then
                    words(words'low + words_read) := word;
                else
                    depth_line := line_number;
                end if;
                words_read := words_read + 1;
                last_word_line := line_number;
            end if;
        end loop;
        file_close(image_file);
        if depth_line /= 0 then
            fail(depth_line, "depth exceeded: the image holds " & integer'image(words_read) &
                 " words, more than DEPTH (" & integer'image(words'length) & ") [depth-exceeded]");
        elsif state = data_word then
            fail(pending_line, keyword_of(pending_opcode) & " (word " & integer'image(pending_index) &
                 ") has no data word behind it [missing-data-word]");
        elsif state /= past_end and words_read = 0 then
            fail(1, "no end word: the image holds no word [no-end-word]");
        elsif state /= past_end then
            fail(last_word_line, "no end word: the image is cut short after word " &
                 integer'image(words_read - 1) & " [no-end-word]");
        elsif words_past_end > 0 then
            fail(first_past_end_line, count_of(words_past_end, "word") & " after the end word (word " &
                 integer'image(end_index) & ", line " & integer'image(end_line) & ") [words-after-end]");
        else
            count := end_index + 1;
        end if;
    end procedure;
)";

// Writes the highest bit first, to match vectors indexed down to 0, and includes the quotes: 5 in
// 4 bits gives "0101". The loop tests `bit` before lowering it, so the body sees bits - 1 to 0 and
// the unsigned counter never wraps within it. `bits` must not exceed 64, as a longer shift of the
// value is undefined.
std::string bit_literal(std::uint64_t value, unsigned bits) {
    std::string text = "\"";
    for (unsigned bit = bits; bit-- > 0;) {
        text.push_back(((value >> bit) & 1U) != 0 ? '1' : '0');
    }
    return text + "\"";
}

// VHDL promises naturals only up to 2147483647, so larger values do not belong here; END_WORD, as
// wide as a word, is written as a bit string instead.
std::string natural_constant(std::string_view name, unsigned value) {
    return "constant " + std::string(name) + " : natural := " + std::to_string(value) + ";";
}

// "1 | 2 | 6 | 7", or none when no command matches.
std::string opcode_choices(const KitFacts& facts, bool data_word_only) {
    // The result stands as the choices of a single `when`, so no opcode may occur twice among the
    // commands: VHDL rejects a case statement with a repeated choice.
    std::string choices;
    for (const KitCommand& command : facts.commands) {
        if (!data_word_only || command.has_data_word) {
            choices += (choices.empty() ? "" : " | ") + std::to_string(command.opcode);
        }
    }
    return choices;
}

// A function of a natural opcode that is true for the choices.
void add_opcode_test(KitText& text, std::string_view name, const std::string& choices) {
    text.line("    ", "function " + std::string(name) + "(opcode : natural) return boolean is");
    text.line("    ", "begin");
    // A `when` without choices does not parse, so an empty list needs a body of its own. In the
    // other branch `others` is required, because a case over a natural has to cover every value.
    if (choices.empty()) {
        text.line("    ", "    return false;");
    } else {
        text.line("    ", "    case opcode is");
        text.line("    ", "        when " + choices + " => return true;");
        text.line("    ", "        when others => return false;");
        text.line("    ", "    end case;");
    }
    text.line("    ", "end function;");
    text.line("", "");
}

// The opcode and the strobe, no wider than an opcode, are read as naturals;
// the operand and the data, too wide for a natural, as vectors.
bool gives_natural(const KitFacts& facts, const KitField& field) {
    // The limit is the opcode's width, not the 31 bits that a natural is sure to hold: with an
    // 8-bit opcode, a 12-bit field would be a vector too. Changing the opcode's width can
    // therefore change the result type of other fields' functions.
    return field.bits <= facts.opcode.bits;
}

// "(N-1 downto 0)": the range of a vector of `bits` bits, indexed from 0.
std::string range_of(unsigned bits) {
    // `bits` must be at least 1, or the unsigned subtraction wraps: 40 gives (39 downto 0).
    return "(" + std::to_string(bits - 1) + " downto 0)";
}

// Positions count from 0 at the lowest bit, so 8 bits from bit 32 are (39 downto 32). This picks
// the right bits only from a vector indexed down to 0, which is why the generated functions slice
// the alias `normal` and not their argument.
std::string slice(const KitField& field) {
    return "(" + std::to_string(field.lsb + field.bits - 1) + " downto " + std::to_string(field.lsb) + ")";
}

// The function bodies for one field over both vector types: the natural
// fields (opcode, strobe) read a metavalue as 0, the wide ones (operand,
// data) give a vector of the word's own type, indexed from 0.
void add_field_functions(KitText& text, const KitField& field, bool as_natural, unsigned word_bits) {
    const std::string word_range = range_of(word_bits);
    const std::string field_range = range_of(field.bits);
    if (as_natural) {
        text.line("    ", "function " + field.function + "(word : bit_vector) return natural is");
        // The argument may come with any index range, even an ascending one. The alias renumbers
        // its elements from the left, word_bits - 1 down to 0, and makes a word of another length
        // an error.
        text.line("    ", "    alias normal : bit_vector" + word_range + " is word;");
        text.line("    ", "begin");
        text.line("    ", "    return natural_of(normal" + slice(field) + ");");
        text.line("    ", "end function;");
        text.line("", "");
        text.line("    ", "function " + field.function + "(word : std_logic_vector) return natural is");
        text.line("    ", "begin");
        // to_bitvector maps 'H' to '1' and, by its default, 'X', 'U' and the other metavalues to
        // '0'. Its result is a bit_vector, so the call resolves to the overload written just
        // above, which has the slicing.
        text.line("    ", "    return " + field.function + "(to_bitvector(word));");
        text.line("    ", "end function;");
        text.line("", "");
        return;
    }
    // Nothing is converted for the wide fields, so an 'X' in a std_logic_vector word reaches the
    // bench as it is. The two overloads differ only in the type name.
    for (const std::string type : {"bit_vector", "std_logic_vector"}) {
        text.line("    ", "function " + field.function + "(word : " + type + ") return " + type + " is");
        text.line("    ", "    alias normal : " + type + word_range + " is word;");
        text.line("    ", "    variable field : " + type + field_range + ";");
        text.line("    ", "begin");
        // A slice keeps the indices it was cut with, such as (39 downto 8). Assigning it to
        // `field` gives the result a range that starts at 0; returning the slice itself would pass
        // the old indices on to the caller.
        text.line("    ", "    field := normal" + slice(field) + ";");
        text.line("    ", "    return field;");
        text.line("    ", "end function;");
        text.line("", "");
    }
}

void add_declarations(KitText& text, const KitFacts& facts) {
    const std::string word_range = range_of(facts.word_bits);
    text.line("    ", natural_constant("WORD_BITS", facts.word_bits));
    text.line("    ", "-- The word after the last command, where a bench stops.");
    text.line("    ", "constant END_WORD : bit_vector" + word_range +
                          " := " + bit_literal(facts.end_word, facts.word_bits) + ";");
    for (const KitCommand& command : facts.commands) {
        // VHDL does not tell upper from lower case, and the opcode's own OPCODE_LSB and
        // OPCODE_BITS follow below, so a command whose keyword were "lsb" or "bits" would clash
        // with them.
        text.line("    ", natural_constant("OPCODE_" + upper_case(command.keyword), command.opcode));
    }
    text.line("    ", "-- Each field is BITS bits from bit LSB up: the opcode and operand in a");
    text.line("    ", "-- command word, the data and strobe in the data word behind a command");
    text.line("    ", "-- whose has_data_word is true.");
    text.line("    ", natural_constant("OPCODE_LSB", facts.opcode.lsb));
    text.line("    ", natural_constant("OPCODE_BITS", facts.opcode.bits));
    for (const KitField& field : facts.fields) {
        text.line("    ", natural_constant(field.name + "_LSB", field.lsb));
        text.line("    ", natural_constant(field.name + "_BITS", field.bits));
    }
    text.line("    ", "-- The strobe of a command whose line gives none.");
    text.line("    ", natural_constant("STROBE_DEFAULT", facts.strobe_default));
    text.line("    ", "-- The opcodes as load_image's message on an unknown one lists them.");
    // The text is placed between double quotes as it is, so it must hold no double quote itself;
    // VHDL would need it doubled.
    text.line("    ", "constant KNOWN_OPCODES : string := \"" + facts.known_opcodes + "\";");
    text.line("", "");
    text.line("    ", "-- Each function takes a 40-bit word of either type, of any index range.");
    std::vector<KitField> fields{facts.opcode};
    fields.insert(fields.end(), facts.fields.begin(), facts.fields.end());
    for (const KitField& field : fields) {
        // VHDL chooses between the overloads by the argument's type. A bare literal can fit both
        // types, and a bench then has to qualify it.
        for (const std::string type : {"bit_vector", "std_logic_vector"}) {
            // The body has to come to the same choice; add_helpers asks gives_natural with the
            // same facts.
            const std::string result = gives_natural(facts, field) ? "natural" : type;
            text.line("    ", "function " + field.function + "(word : " + type + ") return " + result + ";");
        }
    }
    text.line("    ", "function has_data_word(opcode : natural) return boolean;");
    text.line("    ", "function known_opcode(opcode : natural) return boolean;");
    text.line("    ", "-- A std_logic_vector bit counts as 0 only when it is '0' or 'L'.");
    text.line("    ", "function is_end_word(word : bit_vector) return boolean;");
    text.line("    ", "function is_end_word(word : std_logic_vector) return boolean;");
    text.line("    ", "-- The command's keyword, \"?\" for an opcode of none.");
    text.line("    ", "function keyword_of(opcode : natural) return string;");
    text.line("    ", "-- \"0x\" and lower-case hex digits, as memscribe-dump spells values.");
    text.line("    ", "function hex_of(bits : bit_vector) return string;");
    text.line("    ", "function hex_of(value : natural; digits : positive) return string;");
    text.line("", "");
    // The array's length is left open, so the bench sets the depth by the array it passes:
    // load_image compares with words'length. Once the array is full, the loader stores nothing
    // more but reads on to the end of the file, so that its message can state the image's full
    // count of words.
    text.line("    ", "type memscribe_words is array (natural range <>) of bit_vector" + word_range + ";");
    text.line("    ", "-- Loads the image into words from its first index, checking every line;");
    text.line("    ", "-- count is the words loaded with the end word, and stays 0 on a failure.");
    // Must match the heading in load_image_body. The loader is in one of three states: at a
    // command word, at the data word that the last opcode calls for, or past the end word. Only
    // the first state tests for the end word, so a data word equal to END_WORD does not end the
    // image.
    text.line("    ",
              "procedure load_image(name : string; words : out memscribe_words; count : out natural);");
}

void add_helpers(KitText& text, const KitFacts& facts) {
    const std::string word_range = range_of(facts.word_bits);
    text.line("    ", "-- The value of a field no wider than a natural.");
    // natural_of is not declared in the package, so it can be used only within the body and has to
    // stand before the functions that call it.
    text.line("    ", "function natural_of(bits : bit_vector) return natural is");
    text.line("    ", "    alias normal : bit_vector(bits'length - 1 downto 0) is bits;");
    text.line("    ", "    variable value : natural := 0;");
    text.line("    ", "begin");
    // The range runs from the highest index down, so each step doubles what was read and adds the
    // next bit: "0110" goes through 0, 1, 3 and 6.
    text.line("    ", "    for index in normal'range loop");
    text.line("    ", "        value := value * 2;");
    text.line("    ", "        if normal(index) = '1' then");
    text.line("    ", "            value := value + 1;");
    text.line("    ", "        end if;");
    text.line("    ", "    end loop;");
    text.line("    ", "    return value;");
    text.line("    ", "end function;");
    text.line("", "");
    // `true` is what gives_natural would answer for the opcode, as its width would be compared
    // with itself.
    add_field_functions(text, facts.opcode, true, facts.word_bits);
    for (const KitField& field : facts.fields) {
        add_field_functions(text, field, gives_natural(facts, field), facts.word_bits);
    }
    // Both tests draw on the same commands, so an opcode with a data word is also a known one. The
    // loader asks known_opcode first and has_data_word only after that.
    add_opcode_test(text, "has_data_word", opcode_choices(facts, true));
    add_opcode_test(text, "known_opcode", opcode_choices(facts, false));
    text.line("    ", "function is_end_word(word : bit_vector) return boolean is");
    // Through the alias a word of the wrong length is an error; comparing the argument directly
    // would merely give false.
    text.line("    ", "    alias normal : bit_vector" + word_range + " is word;");
    text.line("    ", "begin");
    text.line("    ", "    return normal = END_WORD;");
    text.line("    ", "end function;");
    text.line("", "");
    text.line("    ", "function is_end_word(word : std_logic_vector) return boolean is");
    text.line("    ", "    alias normal : std_logic_vector" + word_range + " is word;");
    text.line("    ", "begin");
    text.line("    ", "    for index in normal'range loop");
    // The bits are compared one by one because to_bitvector would turn 'U' and 'X' into '0', and
    // an unwritten memory word could then pass for an end word of zeros. Here a metavalue matches
    // neither a 0 nor a 1.
    text.line("    ",
              "        if END_WORD(index) = '0' and normal(index) /= '0' and normal(index) /= 'L' then");
    text.line("    ", "            return false;");
    text.line("    ", "        end if;");
    text.line("    ",
              "        if END_WORD(index) = '1' and normal(index) /= '1' and normal(index) /= 'H' then");
    text.line("    ", "            return false;");
    text.line("    ", "        end if;");
    text.line("    ", "    end loop;");
    text.line("    ", "    return true;");
    text.line("    ", "end function;");
    text.line("", "");
    text.line("    ", "function keyword_of(opcode : natural) return string is");
    text.line("    ", "begin");
    text.line("    ", "    case opcode is");
    for (const KitCommand& command : facts.commands) {
        // The result is as long as the text returned: three characters for "wal", one for "?". A
        // bench that keeps it in a string of fixed length has to pad it.
        text.line("    ", "        when " + std::to_string(command.opcode) + " => return \"" +
                              std::string(command.keyword) + "\";");
    }
    text.line("    ", "        when others => return \"?\";");
    text.line("    ", "    end case;");
    text.line("    ", "end function;");
    text.line("", "");
    // VHDL strings are indexed from 1, hence the 1 + at each look-up: the digit 10 reads place 11,
    // an "a". The constant has to stand before both bodies of hex_of.
    text.line("    ", "constant hex_digits : string(1 to 16) := \"0123456789abcdef\";");
    text.line("", "");
    text.line("    ", "function hex_of(bits : bit_vector) return string is");
    // Rounds up, so that left-over bits get a digit of their own: 5 bits give (5 + 3) / 4 = 2
    // digits. An empty vector would give 0, which `positive` does not admit.
    text.line("    ", "    constant digits : positive := (bits'length + 3) / 4;");
    text.line("    ", "    variable padded : bit_vector(4 * digits - 1 downto 0) := (others => '0');");
    // Filled with 'x' throughout, so that the second character of "0x" is already in place; the
    // code below sets the first character and the digits.
    text.line("    ", "    variable spelled : string(1 to 2 + digits) := (others => 'x');");
    text.line("    ", "begin");
    // The bits go to the lowest places and the zeros above them complete the top digit: "11111"
    // becomes "00011111", spelled 0x1f.
    text.line("    ", "    padded(bits'length - 1 downto 0) := bits;");
    text.line("    ", "    spelled(1) := '0';");
    text.line("    ", "    for digit in 1 to digits loop");
    text.line("    ", "        spelled(2 + digit) := hex_digits(1 + natural_of(");
    // Digit 1 is the leftmost and takes the highest four bits: of 2 digits, the first reads
    // padded(7 downto 4) and the second padded(3 downto 0).
    text.line("    ", "            padded(4 * (digits - digit) + 3 downto 4 * (digits - digit))));");
    text.line("    ", "    end loop;");
    text.line("    ", "    return spelled;");
    text.line("    ", "end function;");
    text.line("", "");
    text.line("    ", "function hex_of(value : natural; digits : positive) return string is");
    text.line("    ", "    variable rest : natural := value;");
    text.line("    ", "    variable spelled : string(1 to 2 + digits) := (others => 'x');");
    text.line("    ", "begin");
    text.line("    ", "    spelled(1) := '0';");
    // Fills the digits from the right: 26 in 2 digits gives "a" with a rest of 1, so 0x1a.
    // Whatever does not fit is dropped from the top, so 300 in 2 digits gives 0x2c; `digits` has
    // to be wide enough for the value.
    text.line("    ", "    for digit in digits downto 1 loop");
    text.line("    ", "        spelled(2 + digit) := hex_digits(1 + rest mod 16);");
    text.line("    ", "        rest := rest / 16;");
    text.line("    ", "    end loop;");
    text.line("    ", "    return spelled;");
    text.line("    ", "end function;");
}

}  // namespace

std::string vhdl_package(const KitFacts& facts) {
    KitText text;
    text.line("", "-- memscribe's bench kit for VHDL-93 and VHDL-2008: compile it into the");
    text.line("", "-- library work, then use work.memscribe_pkg.all. Made from memscribe's");
    text.line("", "-- command table; not to be edited.");
    // Context clauses before a package also hold for its body: std_logic_1164 supplies
    // std_logic_vector and to_bitvector, and textio the file and line types that the loader reads
    // with.
    text.line("", "library ieee;");
    text.line("", "use ieee.std_logic_1164.all;");
    text.line("", "use std.textio.all;");
    text.line("", "");
    text.line("", "package memscribe_pkg is");
    add_declarations(text, facts);
    text.line("", "end package memscribe_pkg;");
    text.line("", "");
    text.line("", "package body memscribe_pkg is");
    add_helpers(text, facts);
    // The raw text begins with a line feed and ends with one, so it is set off from the helpers
    // and the closing line can follow directly. Within its reading loop, each failure also closes
    // the file and returns, because a simulator can be set to run on after severity failure;
    // `count`, set to 0 at the start, gets another value only when the whole image has passed.
    return text.take() + std::string(load_image_body) + "end package body memscribe_pkg;\n";
}

}  // namespace memscribe::hdl
