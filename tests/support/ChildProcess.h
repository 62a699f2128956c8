#pragma once
// A program run as a child process for a test, talking in lines: the test writes commands to
// its stdin and waits for lines on its stdout, each wait bounded in real time. Every line read
// is kept. The destructor ends a child that is still running (SIGKILL) and reaps it.
//
//   testsupport::ChildProcess driver(path, {"run", home});
//   driver.send("text 13800000002 hello");
//   ASSERT_TRUE(driver.waitForLine([](const std::string& l) { return l.starts_with("sent "); }));
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    // How long a wait for a child gives it unless told: on a machine loaded with other work a
    // sanitized program can take tens of seconds to start. A wait that expects nothing to come
    // passes a bound of its own.
    static constexpr double kPatience = 120.0;

    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return pid_ > 0; }
    void send(const std::string& line);
    // Reads until a line (new or already read since `from`) satisfies the test; the index of
    // that line in lines(), or -1 after `seconds` or the end of the output.
    int waitForLine(const std::function<bool(const std::string&)>& test, double seconds = kPatience, size_t from = 0);
    const std::vector<std::string>& lines() const { return lines_; }
    // Closes stdin and waits at most `seconds` for the exit; the exit code, or -1 (then killed).
    int finish(double seconds = kPatience);
    // The directory of the running test binary, where the test programs are built.
    static std::string besideTestBinary(const std::string& name);

private:
    bool readSome(double seconds);
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
};

}  // namespace testsupport
