#include <ctime>

#include "board/system.hpp"
#include "console/driver.hpp"

int main() {
    prepare_standard_streams();
    start_game(static_cast<unsigned>(std::time(nullptr)));
}
