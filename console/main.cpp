#include <ctime>

#include "console/driver.hpp"

int main() {
    start_game(static_cast<unsigned>(std::time(nullptr)));
}
