// The driver every fuzz entry point is linked with. GCC has no libFuzzer, so this main() feeds the
// entry point LLVMFuzzerTestOneInput (whose contract it keeps: return 0, or -1 for an input that
// should not be built on):
//
//   fuzz_x FILE|FOLDER...                 runs each file (each file of a folder) once
//   fuzz_x --mutate N --seed S [--max-len L] [--timeout T] [--artifacts DIR] SEED...
//                                         runs N mutations, drawn from S, of the seed files (or
//                                         the files of seed folders)
//
// The seeds run first as they are. A mutation starts from a seed or from an earlier input the
// entry point took (returned 0) and applies one to four changes: bit flips, byte sets, inserts and
// deletes, copies within the input, splices with another input, GBK lead bytes (alone or with a
// trail byte), digits, numbers at the edges of the number types and long digit runs, and the
// seeds' own tokens (their lines and their words) in place of bytes or whole lines. The same seed,
// count and seed files give the same runs.
//
// A crash, a sanitizer report, an abort of the entry point's own checks or an input that runs
// longer than the timeout (default 10 s) ends the run with exit code 1 and writes the input that
// caused it to DIR/<program>-crash-<seed>-<run> (DIR defaults to the working folder), so it can be
// run again as a FILE argument.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Defined by an entry point that holds objects which must go before the program's own statics do
// (a GUI application): called once after the last input.
extern "C" void TavoFuzzerCleanup() __attribute__((weak));

// Present when a sanitizer runtime is linked in: called when a sanitizer ends the program.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

// UBSan's runtime is a library of its own whose reports do not reach ASan's death callback: it is
// told to end with an abort instead, which the SIGABRT handler below catches.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1"; }

namespace {

// --- The input being run, for the handlers that save it when the program dies ---------------------

struct Current {
  const std::string* input = nullptr;
  bool save = false;     // a mutation, written to `path` when the program dies
  char path[4096] = "";  // that file, or the file the input was read from
};
Current current;

void WriteText(const char* text) {
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, text, strlen(text));
}

void SaveCurrentInput() {
  if (!current.input || current.path[0] == 0) return;
  if (!current.save) {
    WriteText("\nfuzz: the input was ");
    WriteText(current.path);
    WriteText("\n");
    return;
  }
  const int fd = open(current.path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  const char* p = current.input->data();
  size_t left = current.input->size();
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= size_t(n);
  }
  close(fd);
  WriteText("\nfuzz: the input is saved as ");
  WriteText(current.path);
  WriteText("\n");
}

void OnDeath() { SaveCurrentInput(); }

void OnSignal(int sig) {
  if (sig == SIGALRM) WriteText("\nfuzz: an input ran longer than the timeout\n");
  if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
  SaveCurrentInput();
  _exit(1);
}

void InstallHandlers() {
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(OnDeath);
  // SIGSEGV and SIGFPE are left to the sanitizers when present (they report and call OnDeath).
  for (int sig : {SIGABRT, SIGALRM, SIGBUS, SIGILL}) signal(sig, OnSignal);
  if (!__sanitizer_set_death_callback)
    for (int sig : {SIGSEGV, SIGFPE}) signal(sig, OnSignal);
}

// --- Inputs ---------------------------------------------------------------------------------------

bool ReadBytes(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The files named, a folder standing for its regular files in name order.
std::vector<std::filesystem::path> ExpandPaths(const std::vector<std::string>& args) {
  std::vector<std::filesystem::path> files;
  for (const std::string& arg : args) {
    if (std::filesystem::is_directory(arg)) {
      std::vector<std::filesystem::path> inside;
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file()) inside.push_back(entry.path());
      std::sort(inside.begin(), inside.end());
      files.insert(files.end(), inside.begin(), inside.end());
    } else {
      files.emplace_back(arg);
    }
  }
  return files;
}

// Runs one input; `path` is the file it was read from (save false) or where it is written should
// the program die (save true).
int RunInput(const std::string& input, const std::string& path, bool save) {
  current.input = &input;
  current.save = save;
  std::snprintf(current.path, sizeof current.path, "%s", path.c_str());
  return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

// --- Mutations ------------------------------------------------------------------------------------

// Numbers at the edges of int, float and the readers' capacities, and words the number readers meet.
constexpr std::string_view kNumbers[] = {
    "0",     "1",           "-1",         "2",          "3",           "9",          "10",
    "99",    "100",         "199",        "200",        "201",         "299",        "996",
    "997",   "999",         "1000",       "1999",       "2000",        "2001",       "32767",
    "65535", "-2147483648", "2147483647", "2147483648", "-2147483649", "4294967296", "9223372036854775808",
    "1E38",  "3.4E38",      "3.5E38",     "1E39",       "-1E39",       "1E-38",      "1E-45",
    "1E-46", "1E308",       "1E309",      "-0",         "0.0001",      "0.00001",    "1E5",
    "1e+5",  ".5",          "5.",         "0.1",        "6.2832",      "0.0316",     "NAN",
    "INF",   "-INF",        "nan",        "inf",        "1E",          "E5",         "--1",
    "+1",    " 1",          "1 ",
};

class Mutator {
 public:
  Mutator(uint64_t seed, std::vector<std::string> seeds, size_t maxLen)
      : rng_(seed), seeds_(std::move(seeds)), maxLen_(maxLen) {
    CollectTokens();
  }

  // A new input: a seed or a kept input with one to four changes.
  std::string Next() {
    std::string s = Pick();
    const int changes = 1 + int(Below(4));
    for (int i = 0; i < changes; ++i) Mutate(s);
    if (s.size() > maxLen_) s.resize(maxLen_);
    return s;
  }

  // An input the entry point took joins the pool later mutations start from.
  void Keep(const std::string& input) {
    constexpr size_t kPoolSize = 256;
    if (pool_.size() < kPoolSize)
      pool_.push_back(input);
    else
      pool_[Below(kPoolSize)] = input;
  }

 private:
  size_t Below(size_t n) { return n == 0 ? 0 : size_t(rng_() % n); }
  bool Chance(int percent) { return Below(100) < size_t(percent); }

  const std::string& Pick() {
    if (!pool_.empty() && Chance(50)) return pool_[Below(pool_.size())];
    return seeds_[Below(seeds_.size())];
  }

  // Every distinct line of the seeds up to 64 bytes, and every run of letters, digits, "." and GBK
  // characters in them.
  void CollectTokens() {
    std::set<std::string> found;
    for (const std::string& s : seeds_) {
      size_t start = 0;
      for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '\n' || s[i] == '\r') {
          if (i > start && i - start <= 64) found.insert(s.substr(start, i - start));
          start = i + 1;
        }
      }
      for (size_t i = 0; i < s.size();) {
        size_t end = i;
        while (end < s.size() && IsWordByte(s[end]))
          end += core::IsGbkLeadByte(static_cast<unsigned char>(s[end])) ? 2 : 1;
        end = std::min(end, s.size());
        if (end > i) {
          if (end - i <= 64) found.insert(s.substr(i, end - i));
          i = end;
        } else {
          ++i;
        }
      }
    }
    tokens_.assign(found.begin(), found.end());
    for (std::string_view n : kNumbers) tokens_.emplace_back(n);
  }

  static bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '.' || c == '_' || core::IsGbkLeadByte(u);
  }

  std::string RandomNumber() {
    switch (Below(4)) {
      case 0:
        return std::string(kNumbers[Below(std::size(kNumbers))]);
      case 1:
        return std::to_string(int64_t(rng_()) >> Below(64));
      case 2: {  // a long run of digits, sometimes with a point or an exponent
        std::string d(1 + Below(400), '0');
        for (char& c : d) c = char('0' + Below(10));
        if (Chance(30)) d.insert(Below(d.size() + 1), ".");
        if (Chance(20)) d += "E" + std::to_string(int(Below(800)) - 400);
        return d;
      }
      default:
        return std::to_string(double(int64_t(rng_() >> 11)) / double(1 + Below(1000000)));
    }
  }

  // The line that holds byte `pos`: its start and its length without the break.
  static std::pair<size_t, size_t> LineAt(const std::string& s, size_t pos) {
    size_t start = pos;
    while (start > 0 && s[start - 1] != '\n' && s[start - 1] != '\r') --start;
    size_t end = pos;
    while (end < s.size() && s[end] != '\n' && s[end] != '\r') ++end;
    return {start, end - start};
  }

  // The whole line at `pos`, its break included.
  static std::pair<size_t, size_t> LineWithBreak(const std::string& s, size_t pos) {
    auto [start, len] = LineAt(s, pos);
    size_t end = start + len;
    if (end < s.size() && s[end] == '\r') ++end;
    if (end < s.size() && s[end] == '\n') ++end;
    return {start, end - start};
  }

  void Mutate(std::string& s) {
    const size_t pos = Below(s.size() + 1);             // a place to insert at
    const size_t at = s.empty() ? 0 : Below(s.size());  // a byte to change
    switch (Below(13)) {
      case 0:  // flip a bit
        if (!s.empty()) s[at] = char(s[at] ^ (1 << Below(8)));
        break;
      case 1:  // set a byte
        if (!s.empty()) s[at] = char(Below(256));
        break;
      case 2: {  // insert bytes
        std::string b(1 + Below(8), '\0');
        for (char& c : b) c = char(Below(256));
        s.insert(pos, b);
        break;
      }
      case 3:  // delete bytes
        if (!s.empty()) s.erase(at, 1 + Below(Chance(80) ? 16 : s.size()));
        break;
      case 4:  // copy a part of the input elsewhere in it
        if (!s.empty()) {
          const std::string part = s.substr(at, 1 + Below(64));
          if (Chance(50))
            s.insert(pos, part);
          else
            s.replace(pos, part.size(), part);
        }
        break;
      case 5: {  // splice with another input: its tail after our head, or a part of it inserted
        const std::string& other = Pick();
        const size_t from = Below(other.size() + 1);
        if (Chance(50))
          s = s.substr(0, pos) + other.substr(from);
        else
          s.insert(pos, other.substr(from, 1 + Below(256)));
        break;
      }
      case 6: {  // a GBK lead byte, alone or with a trail byte (0x40..0x7E or 0x80..0xFE)
        std::string g(1, char(0x81 + Below(0x7E)));
        if (Chance(50)) {
          const size_t t = Below(63 + 127);
          g += char(t < 63 ? 0x40 + t : 0x80 + (t - 63));
        }
        if (Chance(30) || s.empty())
          s.insert(Chance(50) ? s.size() : pos, g);
        else
          s.replace(at, g.size(), g);
        break;
      }
      case 7:  // a digit
        if (!s.empty() && Chance(50))
          s[at] = char('0' + Below(10));
        else
          s.insert(pos, 1, char('0' + Below(10)));
        break;
      case 8: {  // a number in place of the number at a digit, or inserted
        const std::string n = RandomNumber();
        size_t d = at;
        while (d < s.size() && !std::isdigit(static_cast<unsigned char>(s[d]))) ++d;
        if (d == s.size()) {
          s.insert(pos, n);
          break;
        }
        size_t b = d, e = d;
        auto numeric = [&s](size_t i) {
          return std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == '-' ||
                 s[i] == 'E' || s[i] == 'e' || s[i] == '+';
        };
        while (b > 0 && numeric(b - 1)) --b;
        while (e < s.size() && numeric(e)) ++e;
        s.replace(b, e - b, n);
        break;
      }
      case 9: {  // a token inserted or over bytes
        const std::string& t = tokens_[Below(tokens_.size())];
        if (Chance(50) || s.empty())
          s.insert(pos, t);
        else
          s.replace(at, std::min(t.size(), s.size() - at), t);
        break;
      }
      case 10: {  // a token in place of a whole line
        const std::string& t = tokens_[Below(tokens_.size())];
        const auto [start, len] = LineAt(s, at);
        s.replace(start, len, t);
        break;
      }
      case 11: {  // a line deleted, doubled or moved
        if (s.empty()) break;
        const auto [start, len] = LineWithBreak(s, at);
        const std::string line = s.substr(start, len);
        switch (Below(3)) {
          case 0:
            s.erase(start, len);
            break;
          case 1:
            s.insert(start, line);
            break;
          default: {
            s.erase(start, len);
            const size_t to = LineWithBreak(s, Below(s.size() + 1)).first;
            s.insert(std::min(to, s.size()), line);
          }
        }
        break;
      }
      default:  // cut short
        s.resize(pos);
        break;
    }
  }

  std::mt19937_64 rng_;
  std::vector<std::string> seeds_;
  std::vector<std::string> pool_;
  std::vector<std::string> tokens_;
  size_t maxLen_;
};

// --- Main -------------------------------------------------------------------------------------------

struct Options {
  bool mutate = false;
  uint64_t runs = 0;
  uint64_t seed = 1;
  size_t maxLen = 1 << 16;
  unsigned timeout = 10;
  std::string artifacts = ".";
  std::vector<std::string> paths;
};

[[noreturn]] void Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s FILE|FOLDER...\n"
               "       %s --mutate N --seed S [--max-len L] [--timeout SECONDS] [--artifacts DIR] "
               "SEED_FILE|SEED_FOLDER...\n",
               program, program);
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage(argv[0]);
      return argv[++i];
    };
    if (a == "--mutate") {
      o.mutate = true;
      o.runs = std::strtoull(value(), nullptr, 10);
    } else if (a == "--seed") {
      o.seed = std::strtoull(value(), nullptr, 10);
    } else if (a == "--max-len") {
      o.maxLen = std::strtoull(value(), nullptr, 10);
    } else if (a == "--timeout") {
      o.timeout = unsigned(std::strtoul(value(), nullptr, 10));
    } else if (a == "--artifacts") {
      o.artifacts = value();
    } else if (a.starts_with("--")) {
      Usage(argv[0]);
    } else {
      o.paths.emplace_back(a);
    }
  }
  if (o.paths.empty()) Usage(argv[0]);
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  const std::string program = std::filesystem::path(argv[0]).filename().string();
  InstallHandlers();

  std::vector<std::string> inputs;
  const std::vector<std::filesystem::path> files = ExpandPaths(o.paths);
  for (const auto& f : files) {
    std::string bytes;
    if (!ReadBytes(f, bytes)) {
      std::fprintf(stderr, "%s: cannot read %s\n", program.c_str(), f.c_str());
      return 2;
    }
    inputs.push_back(std::move(bytes));
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "%s: no input files\n", program.c_str());
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  double slowest = 0;
  auto timed = [&](const std::string& input, const std::string& path, bool save) {
    alarm(o.timeout);
    const auto t0 = std::chrono::steady_clock::now();
    const int r = RunInput(input, path, save);
    slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    alarm(0);
    return r;
  };

  uint64_t runs = 0, taken = 0;
  if (!o.mutate) {
    for (size_t i = 0; i < files.size(); ++i, ++runs)
      taken += timed(inputs[i], files[i].string(), false) == 0;
  } else {
    // The seeds run first as they are; those taken start the pool.
    Mutator m(o.seed, inputs, o.maxLen);
    for (size_t i = 0; i < files.size(); ++i)
      if (timed(inputs[i], files[i].string(), false) == 0) m.Keep(inputs[i]);
    const std::string prefix =
        (std::filesystem::path(o.artifacts) / program).string() + "-crash-" + std::to_string(o.seed) + "-";
    for (; runs < o.runs; ++runs) {
      const std::string input = m.Next();
      if (timed(input, prefix + std::to_string(runs), true) == 0) {
        ++taken;
        m.Keep(input);
      }
    }
  }
  current.input = nullptr;
  if (TavoFuzzerCleanup) TavoFuzzerCleanup();
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "%s: %llu runs (%llu taken) from %zu inputs in %.1f s, slowest input %.3f s\n",
               program.c_str(), static_cast<unsigned long long>(runs), static_cast<unsigned long long>(taken),
               inputs.size(), elapsed, slowest);
  return 0;
}
