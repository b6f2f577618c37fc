#pragma once

namespace desktop {

// Standard output sent to /dev/null while alive. The path search writes its distance table there
// at every move; a command that plays many moves keeps its own output readable with this.
class QuietStdout {
  public:
    QuietStdout();
    ~QuietStdout();
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

  private:
    int kept = -1;
};

}  // namespace desktop
