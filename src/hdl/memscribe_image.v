// memscribe_image: the memory of a memscribe image, loaded by the bench and
// checked line by line as it loads, in place of $readmemb. A bench
// instantiates it, calls load, then walks words[0] to words[count-1]:
//
//   memscribe_image #(.DEPTH(4096)) image();
//   initial begin
//       image.load("stimuli.mem");
//       ...
//   end
//
// A line that is not a word, an opcode of no command, a lost data word, a
// missing end word, words after it or more words than DEPTH stop the run
// with $fatal and the message memscribe-dump --check gives (less its
// column). It reads the bytes itself: $readmemb and $sscanf differ between
// simulators on what they take.
module memscribe_image;
    parameter integer DEPTH = 4096;

`include "memscribe.vh"

    // What the bench reads, which need not be all of it.
    /* verilator lint_save */
    /* verilator lint_off UNUSEDSIGNAL */
    reg [MEMSCRIBE_WORD_BITS-1:0] words [0:DEPTH-1];
    // The words loaded, the end word with them; 0 once load has begun, and
    // after a load that fails.
    integer count;
    /* verilator lint_restore */

    // The walk over the words, as memscribe-dump takes them.
    localparam [1:0] COMMAND_WORD = 2'd0;
    localparam [1:0] DATA_WORD = 2'd1;
    localparam [1:0] PAST_END = 2'd2;

    integer file;
    integer got;
    integer length;
    integer checked;
    integer wrong;
    integer column;
    integer line_number;
    integer words_read;
    integer last_word_line;
    integer pending_index;
    integer pending_line;
    integer end_index;
    integer end_line;
    integer words_past_end;
    integer first_past_end_line;
    integer depth_line;
    // A line comes in pieces of the chunk's size; the first word's digits
    // are kept, and the line's length is counted to its end.
    reg [8*64-1:0] chunk;
    reg [7:0] head [0:MEMSCRIBE_WORD_BITS-1];
    reg [7:0] byte_read;
    reg [7:0] last_byte;
    reg [7:0] wrong_byte;
    reg [7:0] opcode;
    reg [7:0] pending_opcode;
    reg [1:0] state;
    reg line_ended;
    reg [MEMSCRIBE_WORD_BITS-1:0] word;

    task load;
        input [8*512-1:0] name;
        begin
            count = 0;
            file = $fopen(name, "r");
            if (file == 0) $fatal(1, "memscribe_image: cannot open '%0s'", name);
            line_number = 0;
            words_read = 0;
            last_word_line = 0;
            state = COMMAND_WORD;
            words_past_end = 0;
            depth_line = 0;
            got = $fgets(chunk, file);
            while (got != 0) begin
                line_number = line_number + 1;
                read_line;
                take_line(name);
                got = $fgets(chunk, file);
            end
            $fclose(file);
            finish(name);
        end
    endtask

    // Gathers the line that starts in chunk, from as many chunks as it takes.
    task read_line;
        begin
            length = 0;
            line_ended = 0;
            while (!line_ended && got != 0) begin
                for (column = got - 1; column >= 0; column = column - 1) begin
                    byte_read = chunk[8*column +: 8];
                    if (byte_read == 8'h0a) begin
                        line_ended = 1;
                    end else begin
                        if (length < MEMSCRIBE_WORD_BITS) head[length] = byte_read;
                        length = length + 1;
                        last_byte = byte_read;
                    end
                end
                if (!line_ended) got = $fgets(chunk, file);
            end
            // A CR before the line feed ends the line; it is none of its bytes.
            if (length > 0 && last_byte == 8'h0d) length = length - 1;
        end
    endtask

    task take_line;
        input [8*512-1:0] name;
        begin
            if (depth_line != 0) begin
                // Past the depth only the words are counted, for the message.
                if (length > 0) words_read = words_read + 1;
            end else if (length == 0) begin
                $fatal(1, "%0s:%0d: error: empty line [empty-line]", name, line_number);
            end else begin
                checked = length < MEMSCRIBE_WORD_BITS ? length : MEMSCRIBE_WORD_BITS;
                wrong = 0;
                for (column = 0; column < checked && wrong == 0; column = column + 1) begin
                    if (head[column] == "0" || head[column] == "1") begin
                        word = {word[MEMSCRIBE_WORD_BITS-2:0], head[column][0]};
                    end else begin
                        wrong = column + 1;
                        wrong_byte = head[column];
                    end
                end
                if (wrong != 0) begin
                    if (wrong_byte > 8'h20 && wrong_byte < 8'h7f && wrong_byte != "'")
                        $fatal(1, "%0s:%0d: error: '%c' is not a binary digit [not-binary]", name,
                               line_number, wrong_byte);
                    else
                        $fatal(1, "%0s:%0d: error: byte 0x%h is not a binary digit [not-binary]", name,
                               line_number, wrong_byte);
                end else if (length > MEMSCRIBE_WORD_BITS) begin
                    $fatal(1, "%0s:%0d: error: too long: %0d bytes, not %0d binary digits [too-long]", name,
                           line_number, length, MEMSCRIBE_WORD_BITS);
                end else if (length == 1) begin
                    $fatal(1, "%0s:%0d: error: too short: 1 binary digit, not %0d [too-short]", name,
                           line_number, MEMSCRIBE_WORD_BITS);
                end else if (length < MEMSCRIBE_WORD_BITS) begin
                    $fatal(1, "%0s:%0d: error: too short: %0d binary digits, not %0d [too-short]", name,
                           line_number, length, MEMSCRIBE_WORD_BITS);
                end
                walk(name);
                if (words_read < DEPTH) words[words_read] = word;
                else depth_line = line_number;
                words_read = words_read + 1;
                last_word_line = line_number;
            end
        end
    endtask

    task walk;
        input [8*512-1:0] name;
        begin
            case (state)
                COMMAND_WORD:
                    if (word == MEMSCRIBE_END_WORD) begin
                        state = PAST_END;
                        end_index = words_read;
                        end_line = line_number;
                    end else begin
                        opcode = memscribe_opcode_of(word);
                        if (!memscribe_known_opcode(opcode))
                            $fatal(1, "%0s:%0d: error: opcode 0x%h is none of %0s [unknown-opcode]", name,
                                   line_number, opcode, MEMSCRIBE_KNOWN_OPCODES);
                        if (memscribe_has_data_word(opcode)) begin
                            state = DATA_WORD;
                            pending_opcode = opcode;
                            pending_index = words_read;
                            pending_line = line_number;
                        end
                    end
                DATA_WORD:
                    state = COMMAND_WORD;
                default: begin
                    if (words_past_end == 0) first_past_end_line = line_number;
                    words_past_end = words_past_end + 1;
                end
            endcase
        end
    endtask

    // What the end of the image tells, in the order memscribe-dump tells it.
    task finish;
        input [8*512-1:0] name;
        begin
            if (depth_line != 0)
                $fatal(1, "%0s:%0d: error: depth exceeded: the image holds %0d words, more than DEPTH (%0d) [depth-exceeded]",
                       name, depth_line, words_read, DEPTH);
            if (state == DATA_WORD)
                $fatal(1, "%0s:%0d: error: %0s (word %0d) has no data word behind it [missing-data-word]", name,
                       pending_line, memscribe_keyword_of(pending_opcode), pending_index);
            if (state != PAST_END && words_read == 0)
                $fatal(1, "%0s:1: error: no end word: the image holds no word [no-end-word]", name);
            if (state != PAST_END)
                $fatal(1, "%0s:%0d: error: no end word: the image is cut short after word %0d [no-end-word]", name,
                       last_word_line, words_read - 1);
            if (words_past_end == 1)
                $fatal(1, "%0s:%0d: error: 1 word after the end word (word %0d, line %0d) [words-after-end]", name,
                       first_past_end_line, end_index, end_line);
            if (words_past_end > 1)
                $fatal(1, "%0s:%0d: error: %0d words after the end word (word %0d, line %0d) [words-after-end]", name,
                       first_past_end_line, words_past_end, end_index, end_line);
            count = end_index + 1;
        end
    endtask
endmodule
