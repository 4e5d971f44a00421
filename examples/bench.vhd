-- A reference test bench in VHDL: the names of memscribe_pkg, the image
-- loaded and checked by load_image, walked command by command to the end
-- word. Put your bus driver where the lines are written.
--
-- Each word is shown as memscribe-dump lists it, the word index counted from
-- 0, so a failing command's index goes straight to
--   memscribe-dump --source=register-readback.stm --word=4 register-readback.mem
--
--   ghdl -a --std=08 "$MEMSCRIBE_HDL_DIR/memscribe_pkg.vhd" bench.vhd
--   ghdl -e --std=08 bench
--   ghdl -r --std=08 bench -gimage=register-readback.mem
use std.textio.all;
use work.memscribe_pkg.all;

entity bench is
    generic (image : string := "stimuli.mem");
end entity bench;

architecture reference of bench is
begin
    replay : process
        variable words : memscribe_words(0 to 4095);
        variable count : natural;
        variable index : natural;
        variable command : bit_vector(WORD_BITS - 1 downto 0);
        variable data : bit_vector(WORD_BITS - 1 downto 0);
        variable text_line : line;
    begin
        load_image(image, words, count);
        -- A failed load leaves count at 0, so that a run which goes on past
        -- the failure replays nothing.
        if count > 0 then
            index := 0;
            command := words(index);
            while not is_end_word(command) loop
                write(text_line, index, right, 6);
                write(text_line, string'("  " & hex_of(command) & "  " & keyword_of(opcode_of(command)) &
                                         "   operand " & hex_of(operand_of(command))));
                writeline(output, text_line);
                if has_data_word(opcode_of(command)) then
                    -- A data word may be all zero: it is read by its place,
                    -- never taken for the end word.
                    index := index + 1;
                    data := words(index);
                    write(text_line, index, right, 6);
                    write(text_line, string'("  " & hex_of(data) & "        data " & hex_of(data_of(data)) &
                                             "  strobe " & hex_of(strobe_of(data), 2)));
                    writeline(output, text_line);
                end if;
                index := index + 1;
                command := words(index);
            end loop;
            write(text_line, index, right, 6);
            write(text_line, string'("  " & hex_of(command) & "  end"));
            writeline(output, text_line);
        end if;
        wait;
    end process replay;
end architecture reference;
