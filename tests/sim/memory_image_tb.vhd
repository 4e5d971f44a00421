-- Reads a memory image line by line with std.textio into a 40-bit vector,
-- as a test bench would, and prints every word as one "word" line in hex.
-- The image file comes from the generic image_name.
use std.textio.all;

entity memory_image_tb is
    generic (image_name : string := "stimuli.mem");
end entity memory_image_tb;

architecture reader of memory_image_tb is
begin
    read_image : process
        file image       : text;
        variable status  : file_open_status;
        variable l       : line;
        variable word    : bit_vector(39 downto 0);
        variable good    : boolean;
        variable printed : line;
        variable number  : natural := 0;
    begin
        file_open(status, image, image_name, read_mode);
        assert status = open_ok report "cannot open " & image_name severity failure;
        while not endfile(image) loop
            readline(image, l);
            number := number + 1;
            read(l, word, good);
            -- Anything left behind the 40 digits makes the line no word.
            assert good and l'length = 0
                report "line " & integer'image(number) & " is not a 40-bit word" severity failure;
            write(printed, string'("word "));
            hwrite(printed, word);
            writeline(output, printed);
        end loop;
        file_close(image);
        wait;
    end process read_image;
end architecture reader;
