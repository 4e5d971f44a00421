-- The VHDL kit's overloads held to each other: a word gives the same fields
-- as bit_vector or std_logic_vector, in any index range, a metavalue reads
-- as 0 where the kit says so, and only '0' and 'L' count as 0 in the end
-- word. Any assertion that fails stops the run with a non-zero status.
library ieee;
use ieee.std_logic_1164.all;
use work.memscribe_pkg.all;

entity overloads is
end entity overloads;

architecture check of overloads is
begin
    process
        -- A word whose every field holds a value of its own: the operand and
        -- data fields high bit set, the opcode and strobe not zero.
        constant word : bit_vector(WORD_BITS - 1 downto 0) := x"89abcdef42";
        variable ascending : bit_vector(0 to WORD_BITS - 1);
        variable logic : std_logic_vector(WORD_BITS - 1 downto 0);
        variable offset : std_logic_vector(WORD_BITS + 9 downto 10);

        procedure from_zero(field : std_logic_vector; bits : natural) is
        begin
            assert field'high = bits - 1 and field'low = 0 and field'ascending = false
                report "a field is not a vector from bits - 1 down to 0" severity failure;
        end procedure;
    begin
        ascending := word;
        logic := to_stdlogicvector(word);
        offset := logic;
        assert opcode_of(ascending) = opcode_of(word) and opcode_of(logic) = opcode_of(word)
            and opcode_of(offset) = opcode_of(word) report "opcode_of differs by type or range" severity failure;
        assert strobe_of(ascending) = strobe_of(word) and strobe_of(logic) = strobe_of(word)
            report "strobe_of differs by type or range" severity failure;
        assert operand_of(ascending) = operand_of(word) and to_bitvector(operand_of(logic)) = operand_of(word)
            and to_bitvector(operand_of(offset)) = operand_of(word)
            report "operand_of differs by type or range" severity failure;
        assert data_of(ascending) = data_of(word) and to_bitvector(data_of(logic)) = data_of(word)
            report "data_of differs by type or range" severity failure;
        from_zero(operand_of(logic), OPERAND_BITS);
        from_zero(data_of(offset), DATA_BITS);
        assert opcode_of(word) /= 0 and strobe_of(word) /= 0 report "the word's fields read as 0" severity failure;
        assert opcode_of(bit_vector'(x"0000000000")) = 0 report "a qualified literal" severity failure;

        logic(OPCODE_LSB + OPCODE_BITS - 1 downto OPCODE_LSB) := (others => 'X');
        assert opcode_of(logic) = 0 report "an X opcode does not read as 0" severity failure;
        logic := to_stdlogicvector(word);
        logic(STROBE_LSB + STROBE_BITS - 1 downto STROBE_LSB) := (others => 'U');
        assert strobe_of(logic) = 0 report "a U strobe does not read as 0" severity failure;

        assert is_end_word(END_WORD) and is_end_word(to_stdlogicvector(END_WORD))
            report "the end word is not the end word" severity failure;
        assert not is_end_word(word) report "a word is the end word" severity failure;
        logic := to_stdlogicvector(END_WORD);
        logic(3) := 'L';
        assert is_end_word(logic) report "an L bit is not 0" severity failure;
        for metavalue in std_logic loop
            if metavalue /= '0' and metavalue /= 'L' then
                logic := to_stdlogicvector(END_WORD);
                logic(5) := metavalue;
                assert not is_end_word(logic) report "a bit that is not 0 or L is 0" severity failure;
            end if;
        end loop;
        report "overloads hold";
        wait;
    end process;
end architecture check;
