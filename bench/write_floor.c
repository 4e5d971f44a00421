/* The floor that the one-flush-per-line rule sets: replays a plan of writes
 * (bench/write_plan.hpp) to the console and a memory image, with nothing else
 * in the way, so the time memscribe takes can be read against it.
 *
 * write_floor PLAN IMAGE */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#define IMAGE_WRITE (UINT32_C(1) << 31)
enum { records_per_block = 16384, longest_write = 1 << 16 };

static uint32_t records[records_per_block];
/* The bytes do not matter, only the sizes: every write takes them from here. */
static char bytes[longest_write];

int main(int argc, char* argv[]) {
    if (argc != 3) {
        fprintf(stderr, "usage: write_floor PLAN IMAGE\n");
        return 2;
    }
    const int plan = open(argv[1], O_RDONLY);
    if (plan < 0) {
        perror(argv[1]);
        return 2;
    }
    const int image = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (image < 0) {
        perror(argv[2]);
        return 2;
    }
    ssize_t got;
    while ((got = read(plan, records, sizeof records)) > 0) {
        const size_t count = (size_t)got / sizeof records[0];
        for (size_t i = 0; i < count; ++i) {
            const int fd = (records[i] & IMAGE_WRITE) != 0 ? image : STDOUT_FILENO;
            const size_t size = records[i] & ~IMAGE_WRITE;
            if (size > sizeof bytes || write(fd, bytes, size) != (ssize_t)size) {
                if (fd == image) {
                    perror(argv[2]);
                    return 1;
                }
            }
        }
    }
    if (got < 0 || close(image) != 0) {
        perror("write_floor");
        return 1;
    }
    return 0;
}
