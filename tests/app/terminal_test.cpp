// The real program started on a terminal without a display: SDL falls back
// to its text-terminal video driver, which changes the terminal's modes, and
// the window cannot open. The terminal must be left as it was found.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    std::string output;
    int status = 0;
};

// Runs the program on a new pseudo-terminal, standard output and error both
// on it, with DISPLAY set to display or, for nullptr, unset.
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
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n > 0)
            run.output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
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
        ASSERT_TRUE(WIFEXITED(run.status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << c.name << ": " << run.output;
        const std::string::size_type message = run.output.find(line);
        ASSERT_NE(message, std::string::npos) << c.name << ": " << run.output;
        EXPECT_EQ(run.output.find(line, message + 1), std::string::npos) << c.name << ": " << run.output;

        const TerminalModes modes = modesAfter(run.output);
        for (const auto& [mode, setting] : modes.privateModes)
            EXPECT_EQ(setting, defaultSetting(mode)) << c.name << ": private mode " << mode;
        EXPECT_EQ(modes.keypad, '>') << c.name << ": keypad mode";
        // Written on the alternate screen, the line would vanish with it.
        if (modes.privateModes.count(1049) != 0) {
            ASSERT_NE(modes.lastAlternateScreenLeft, std::string::npos) << c.name;
            EXPECT_GT(message, modes.lastAlternateScreenLeft) << c.name;
        }
    }
}

}
