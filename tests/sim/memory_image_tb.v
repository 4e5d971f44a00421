// Loads a memory image with $readmemb, as a test bench would, and prints
// every word it read as one "word" line in hex. The image file and its
// number of lines come from the plusargs +image=FILE and +words=N.
module memory_image_tb;
    localparam integer DEPTH = 1024;

    reg [39:0] mem[0:DEPTH-1];
    reg [8*1024-1:0] image;
    integer words;
    integer index;

    initial begin
        if (!$value$plusargs("image=%s", image) || !$value$plusargs("words=%d", words)) begin
            $display("error: give +image=FILE and +words=N");
            $fatal;
        end
        if (words < 1 || words > DEPTH) begin
            $display("error: +words must be 1 to %0d", DEPTH);
            $fatal;
        end
        $readmemb(image, mem, 0, words - 1);
        for (index = 0; index < words; index = index + 1) begin
            $display("word %h", mem[index]);
        end
        $finish;
    end
endmodule
