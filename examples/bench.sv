// A reference test bench in SystemVerilog: the names of memscribe_pkg, the
// image loaded and checked by memscribe_image, walked command by command to
// the end word. Put your bus driver where the $display lines are.
//
// Each word is shown as memscribe-dump lists it, the word index counted from
// 0, so a failing command's index goes straight to
//   memscribe-dump --source=register-readback.stm --word=4 register-readback.mem
//
//   iverilog -g2012 -I "$MEMSCRIBE_HDL_DIR" -o bench.vvp "$MEMSCRIBE_HDL_DIR/memscribe_pkg.sv" \
//       "$MEMSCRIBE_HDL_DIR/memscribe_image.v" bench.sv
//   vvp -n bench.vvp +image=register-readback.mem
module bench;
    import memscribe_pkg::*;

    memscribe_image image();

    // memscribe_image's load takes a name as Verilog holds one, not a string.
    logic [8*512-1:0] name;
    logic [WORD_BITS-1:0] command;
    logic [WORD_BITS-1:0] data;
    int index;

    initial begin
        if (!$value$plusargs("image=%s", name)) name = "stimuli.mem";
        image.load(name);
        index = 0;
        command = image.words[index];
        while (command != END_WORD) begin
            $display("%6d  0x%h  %0s   operand 0x%h", index, command, keyword_of(opcode_of(command)),
                     operand_of(command));
            if (has_data_word(opcode_of(command))) begin
                // A data word may be all zero: it is read by its place, never
                // taken for the end word.
                index++;
                data = image.words[index];
                $display("%6d  0x%h        data 0x%h  strobe 0x%h", index, data, data_of(data), strobe_of(data));
            end
            index++;
            command = image.words[index];
        end
        $display("%6d  0x%h  end", index, command);
        $finish;
    end
endmodule
