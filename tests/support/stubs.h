// Packaging tests: a small player stub made in memory, and a limit on the size of the files the
// process writes, which makes a write fail at a chosen byte (the tests run as root, for whom no
// folder is read-only).
#pragma once
#include <elf.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <string>

namespace test_support {

// An ELF header, one loadable segment covering the whole file, and `body` bytes of code (every
// byte value, CR LF among them, so a text conversion would show).
inline std::string TinyStub(size_t body = 600) {
  Elf64_Ehdr header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_EXEC;
  header.e_machine = EM_X86_64;
  header.e_version = EV_CURRENT;
  header.e_phoff = sizeof(Elf64_Ehdr);
  header.e_ehsize = sizeof(Elf64_Ehdr);
  header.e_phentsize = sizeof(Elf64_Phdr);
  header.e_phnum = 1;
  Elf64_Phdr load{};
  load.p_type = PT_LOAD;
  load.p_flags = PF_R | PF_X;
  load.p_filesz = load.p_memsz = sizeof header + sizeof load + body;
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(&load), sizeof load);
  for (size_t i = 0; i < body; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
  return bytes;
}

// While it lives, a file written by this process cannot grow past `bytes`: the write that would
// pass the limit writes up to it, the next one fails (SIGXFSZ is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(size_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedHandler_{};
};

}  // namespace test_support
