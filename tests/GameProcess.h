#pragma once
// GameProcess: the shipped binary run as a process of its own, for tests that signal or kill
// it. Headless and windowed runs get their output sent to files (or /dev/null); an agent run
// (`agent`) is fed its lines through a pipe and its view lines are read back one by one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class GameProcess {
 public:
  // Starts SKY_BINARY with `args`, the dummy video and sound drivers, stderr to `errFile`
  // ("" : /dev/null). With `agent`, stdin and stdout are pipes of this object's.
  GameProcess(const std::vector<std::string>& args, bool agent = false, const std::string& errFile = "") {
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    if (agent && (pipe(in) != 0 || pipe(out) != 0)) return;
    if (agent) signal(SIGPIPE, SIG_IGN);  // a line sent after the game ended fails, not the test
    pid_ = fork();
    if (pid_ == 0) {
      if (agent) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
      } else if (!std::freopen("/dev/null", "w", stdout)) {
        _exit(126);
      }
      if (!std::freopen(errFile.empty() ? "/dev/null" : errFile.c_str(), "w", stderr)) _exit(126);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv{const_cast<char*>(SKY_BINARY)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(SKY_BINARY, argv.data());
      _exit(127);
    }
    if (!agent) return;
    close(in[0]);
    close(out[1]);
    toGame_ = fdopen(in[1], "w");
    fromGame_ = fdopen(out[0], "r");
  }
  ~GameProcess() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      Wait();
    }
    CloseInput();
    if (fromGame_) std::fclose(fromGame_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t pid() const { return pid_; }
  // One frame's line of touches (an agent run); false once the game is gone.
  bool Send(const std::string& line) {
    return toGame_ && std::fputs((line + "\n").c_str(), toGame_) >= 0 && std::fflush(toGame_) == 0;
  }
  // The view line the game wrote after a frame (an agent run), or nothing at its end.
  std::optional<std::string> Read() {
    if (!fromGame_) return std::nullopt;
    std::string line;
    for (int c; (c = std::fgetc(fromGame_)) != EOF;) {
      if (c == '\n') return line;
      line.push_back(char(c));
    }
    return std::nullopt;
  }
  void CloseInput() {
    if (toGame_) std::fclose(toGame_);
    toGame_ = nullptr;
  }
  // Only ever the game's own pid (never 0 or -1, which would reach other processes).
  void Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
  }
  // Waits until `deadline` at the most; true when the game ended by then (Wait() then has its
  // status at once), with `endedAt` set to about when it did.
  bool EndsBy(std::chrono::steady_clock::time_point deadline, std::chrono::steady_clock::time_point& endedAt) {
    for (;;) {
      if (!waited_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) waited_ = true;
      if (waited_) {
        endedAt = std::chrono::steady_clock::now();
        return true;
      }
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Waits for the end; the raw status of waitpid.
  int Wait() {
    if (waited_ || pid_ <= 0) return status_;
    waited_ = waitpid(pid_, &status_, 0) == pid_;
    return status_;
  }

 private:
  pid_t pid_ = -1;
  std::FILE* toGame_ = nullptr;
  std::FILE* fromGame_ = nullptr;
  int status_ = 0;
  bool waited_ = false;
};
