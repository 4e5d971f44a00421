// A minimal test bench that replays a memscribe image: it counts the image's
// lines, loads exactly that many words with $readmemb (a range longer than
// the file draws a warning) and walks them command by command until the end
// word, showing what each command asks for. Put your bus driver where the
// $display lines are.
//
// Each line starts with the word index of its command, counted from 0 as
// memscribe-dump counts them, so a failure names the word to look up:
//   memscribe-dump --source=register-readback.stm --word=4 register-readback.mem
// shows the script line that gave it.
//
//   iverilog -g2005 -o testbench.vvp testbench.v
//   vvp -n testbench.vvp +image=register-readback.mem
`timescale 1ns / 1ps

module testbench;
    localparam DEPTH = 4096;

    localparam [7:0] WAL = 8'd1;
    localparam [7:0] RAL = 8'd2;
    localparam [7:0] WFI = 8'd6;
    localparam [7:0] SLP = 8'd7;
    localparam [39:0] END_WORD = 40'd0;

    reg [39:0] image [0:DEPTH-1];
    reg [1023:0] image_name;
    reg [8*64-1:0] line;
    integer file;
    integer words;
    reg [39:0] command;
    reg [39:0] data;
    integer address;
    integer index;  // the command word's index in the image
    integer commands;
    reg done;

    initial begin
        if (!$value$plusargs("image=%s", image_name)) image_name = "stimuli.mem";
        file = $fopen(image_name, "r");
        if (file == 0) begin
            $display("FAIL: cannot open %0s", image_name);
            $fatal(1);
        end
        words = 0;
        while ($fgets(line, file) != 0) words = words + 1;
        $fclose(file);
        if (words == 0 || words > DEPTH) begin
            $display("FAIL: %0s holds %0d lines; the bench takes 1 to %0d", image_name, words, DEPTH);
            $fatal(1);
        end
        $readmemb(image_name, image, 0, words - 1);

        address = 0;
        commands = 0;
        done = 0;
        while (!done) begin
            command = image[address];
            if (address >= words || ^command === 1'bx) begin
                $display("FAIL: no end word in %0s", image_name);
                $fatal(1);
            end else if (command == END_WORD) begin
                done = 1;
            end else begin
                index = address;
                address = address + 1;
                case (command[7:0])
                    WAL: begin
                        // A data word may be all zero, so it is read by
                        // position and never taken for the end word.
                        data = image[address];
                        address = address + 1;
                        $display("word %0d: wal address 0x%08h data 0x%08h strobe 0x%02h", index,
                                 command[39:8], data[39:8], data[7:0]);
                    end
                    RAL: $display("word %0d: ral address 0x%08h", index, command[39:8]);
                    WFI: $display("word %0d: wfi interrupt %0d", index, command[39:8]);
                    SLP: $display("word %0d: slp %0d", index, command[39:8]);
                    default: begin
                        $display("FAIL: word %0d: unknown opcode %0d at line %0d", index, command[7:0], address);
                        $fatal(1);
                    end
                endcase
                commands = commands + 1;
            end
        end
        $display("PASS: %0d commands in %0s", commands, image_name);
        $finish;
    end
endmodule
