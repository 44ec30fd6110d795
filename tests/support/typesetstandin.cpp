// Stands in for the print program: stays running until a file "release"
// appears in its working folder, as a preview stays open until the user
// closes it. Gives up after ten seconds, so that a caller that never lets
// it go is not held forever.

#include <chrono>
#include <filesystem>
#include <thread>

int main()
{
    using namespace std::chrono_literals;
    for (int wait = 0; wait < 1000 && !std::filesystem::exists("release"); ++wait)
        std::this_thread::sleep_for(10ms);
    return 0;
}
