// A reference test bench in Verilog-2005: it loads a memscribe image with
// memscribe_image, which stops the run on an image that is not whole, and
// walks it command by command to the end word. Put your bus driver where the
// $display lines are.
//
// Each word is shown as memscribe-dump lists it, the word index counted from
// 0, so a failing command's index goes straight to
//   memscribe-dump --source=register-readback.stm --word=4 register-readback.mem
//
//   iverilog -g2005 -I "$MEMSCRIBE_HDL_DIR" -o bench.vvp bench.v "$MEMSCRIBE_HDL_DIR/memscribe_image.v"
//   vvp -n bench.vvp +image=register-readback.mem
module bench;
`include "memscribe.vh"

    memscribe_image image();

    reg [8*512-1:0] name;
    reg [MEMSCRIBE_WORD_BITS-1:0] command;
    reg [MEMSCRIBE_WORD_BITS-1:0] data;
    integer index;

    initial begin
        if (!$value$plusargs("image=%s", name)) name = "stimuli.mem";
        image.load(name);
        index = 0;
        command = image.words[index];
        while (command != MEMSCRIBE_END_WORD) begin
            $display("%6d  0x%h  %0s   operand 0x%h", index, command,
                     memscribe_keyword_of(memscribe_opcode_of(command)), memscribe_operand_of(command));
            if (memscribe_has_data_word(memscribe_opcode_of(command))) begin
                // A data word may be all zero: it is read by its place, never
                // taken for the end word.
                index = index + 1;
                data = image.words[index];
                $display("%6d  0x%h        data 0x%h  strobe 0x%h", index, data, memscribe_data_of(data),
                         memscribe_strobe_of(data));
            end
            index = index + 1;
            command = image.words[index];
        end
        $display("%6d  0x%h  end", index, command);
        $finish;
    end
endmodule
