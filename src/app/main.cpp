#include "app/broken_pipe.hpp"
#include "app/run_conversion.hpp"

int main(int argc, char* argv[]) {
    memscribe::ignore_broken_pipe();
    return memscribe::run_conversion(argc, argv);
}
