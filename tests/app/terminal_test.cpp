// The real program started on a terminal without a display: SDL falls back
// to its text-terminal video driver, which changes the terminal's modes, and
// the window cannot open. The terminal must be left as it was found.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// How long one run may take: the program fails at once without a display.
const auto runLimit = std::chrono::seconds(15);

struct Outcome {
    std::string output;
    int status = 0;
    bool ended = false;
};

// Reads what the program writes until it lets go of the terminal; false when
// the deadline comes first.
bool readUntilClosed(int terminal, std::chrono::steady_clock::time_point deadline, std::string& output)
{
    using std::chrono::milliseconds;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{terminal, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::max(left, milliseconds(0)).count()));
        if (polled == 0)
            return false;
        if (polled < 0) {
            if (errno == EINTR)
                continue;
            return true;
        }
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            return true;
    }
}

// Runs the program on a new pseudo-terminal, standard output and error both
// on it, with DISPLAY set to display or, for nullptr, unset. A program still
// there after the run limit is killed, and the outcome is not ended.
Outcome runOnTerminal(const char* display)
{
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        if (display != nullptr)
            setenv("DISPLAY", display, 1);
        else
            unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("TERM", "xterm", 1);
        execl(STRAMIK_PROGRAM, STRAMIK_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    Outcome run;
    if (child < 0)
        return run;
    run.ended = readUntilClosed(terminal, std::chrono::steady_clock::now() + runLimit, run.output);
    if (!run.ended)
        kill(child, SIGKILL);
    close(terminal);
    waitpid(child, &run.status, 0);
    return run;
}

// The terminal's state after the output: each private mode that the output
// set, at its last setting ('h' or 'l'), and the keypad mode ('=' or '>').
struct TerminalModes {
    std::map<int, char> privateModes;
    char keypad = '>';
    std::string::size_type lastAlternateScreenLeft = std::string::npos;
};

TerminalModes modesAfter(const std::string& output)
{
    TerminalModes modes;
    static const std::regex control("\x1b\\[\\?([0-9;]+)([hl])|\x1b([=>])");
    for (std::sregex_iterator it(output.begin(), output.end(), control), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m[3].matched) {
            modes.keypad = m[3].str()[0];
            continue;
        }
        const std::string list = m[1].str();
        for (std::string::size_type start = 0; start < list.size();) {
            const std::string::size_type stop = std::min(list.find(';', start), list.size());
            const int mode = std::stoi(list.substr(start, stop - start));
            modes.privateModes[mode] = m[2].str()[0];
            if (mode == 1049 && m[2].str()[0] == 'l')
                modes.lastAlternateScreenLeft = static_cast<std::string::size_type>(m.position(0));
            start = stop + 1;
        }
    }
    return modes;
}

// A terminal's own setting of a private mode: the cursor shown and lines
// wrapped; everything else (alternate screen, mouse reporting, application
// cursor keys) off.
char defaultSetting(int mode) { return mode == 25 || mode == 7 ? 'h' : 'l'; }

TEST(ProgramOnATerminal, NoDisplayLeavesTheTerminalAsItWas)
{
    const struct {
        const char* name;
        const char* display;
    } cases[] = {{"DISPLAY unset", nullptr}, {"no server on DISPLAY", ":65000"}};
    const std::string line = "Std exception: Cannot open the window: ";
    for (const auto& c : cases) {
        const Outcome run = runOnTerminal(c.display);
        EXPECT_TRUE(run.ended) << c.name << ": still running after the run limit; its output: " << run.output;
        if (!run.ended)
            continue;
        EXPECT_TRUE(WIFEXITED(run.status)) << c.name << ": status " << run.status;
        if (!WIFEXITED(run.status))
            continue;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << c.name << ": " << run.output;
        const std::string::size_type message = run.output.find(line);
        EXPECT_NE(message, std::string::npos) << c.name << ": " << run.output;
        if (message == std::string::npos)
            continue;
        EXPECT_EQ(run.output.find(line, message + 1), std::string::npos) << c.name << ": " << run.output;

        const TerminalModes modes = modesAfter(run.output);
        for (const auto& [mode, setting] : modes.privateModes)
            EXPECT_EQ(setting, defaultSetting(mode)) << c.name << ": private mode " << mode;
        EXPECT_EQ(modes.keypad, '>') << c.name << ": keypad mode";
        // Written on the alternate screen, the line would vanish with it.
        if (modes.privateModes.count(1049) != 0) {
            EXPECT_NE(modes.lastAlternateScreenLeft, std::string::npos) << c.name;
            EXPECT_GT(message, modes.lastAlternateScreenLeft) << c.name;
        }
    }
}

}
