#include "document/appendix.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "../support/documents.h"
#include "../support/stubs.h"
#include "../support/temp_folder.h"
#include "document/document.h"
#include "platform/core/files.h"
#include "platform/core/strings.h"

namespace {

using document::AppendixRead;

class AppendixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    ASSERT_TRUE(core::ReadFile(std::string(TAVO_FIXTURES) + "/document_all_kinds.qv3", documentBytes));
  }
  // Writes `bytes` as a program file and reads its appendix.
  AppendixRead Read(const std::string& bytes, core::TStringList& lines) {
    const std::string path = temp_.Root() + "/courseware";
    EXPECT_TRUE(core::WriteFileReplacing(path, bytes));
    return document::ReadAppendix(path, lines);
  }

  test_support::TempFolder temp_{"appendix"};
  std::string documentBytes;
};

TEST_F(AppendixTest, TheDocumentBehindTheImageIsReadAsItsFileIs) {
  core::TStringList expected;
  expected.SetText(documentBytes);
  const std::string stub = test_support::TinyStub();
  core::TStringList lines;
  ASSERT_EQ(Read(stub + documentBytes, lines), AppendixRead::ok);
  EXPECT_EQ(lines, expected);
  auto e = test_support::NewEngine(model::kPlayerReset);
  EXPECT_TRUE(document::LoadDocument(*e, lines, false, document::kPlayerFormat));
}

// Behind a real program, whose section headers lie far from its ELF header: the headers are read
// where they are, and the document comes out whole.
TEST_F(AppendixTest, TheDocumentBehindARealProgramIsRead) {
  std::string program;
  ASSERT_TRUE(core::ReadFile("/proc/self/exe", program));
  core::TStringList expected, lines;
  expected.SetText(documentBytes);
  ASSERT_EQ(Read(program + documentBytes, lines), AppendixRead::ok);
  EXPECT_EQ(lines, expected);
}

// What a player finds in its own file: nothing, or something it cannot use, never a crash.
TEST_F(AppendixTest, ABareDamagedOrForeignFileHoldsNoDocument) {
  const std::string stub = test_support::TinyStub();
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"bare stub", stub},
      {"stub cut inside its image", stub.substr(0, stub.size() / 2)},
      {"no program at all", documentBytes},
      {"empty file", ""},
      {"a document larger than the bound", stub + std::string(document::kMaxAppendixBytes + 1, 'x')},
  };
  for (const Case& c : cases) {
    core::TStringList lines;
    lines.Add("left from before");
    EXPECT_EQ(Read(c.bytes, lines), AppendixRead::noDocument) << c.what;
    EXPECT_TRUE(lines.Empty()) << c.what;
  }
}

// The peak of this process's resident memory in KiB (VmHWM), -1 when it cannot be read.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmHWM:") {
      long kb = -1;
      status >> kb;
      return kb;
    }
  return -1;
}

// A packaged file whose document part is far over the bound is refused from the image's headers,
// without reading the document: reading it costs the player no memory to speak of. The file is
// sparse (600 MB long, a few hundred bytes on the disk). The read runs in a child process, which
// reports how far its peak resident memory grew.
TEST_F(AppendixTest, AHugeDocumentIsRefusedBeforeItIsRead) {
  const std::string path = temp_.Root() + "/huge";
  ASSERT_TRUE(core::WriteFileReplacing(path, test_support::TinyStub()));
  ASSERT_EQ(truncate(path.c_str(), off_t{600} << 20), 0);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(report[0]);
    const long before = PeakResidentKb();
    core::TStringList lines;
    const long read = static_cast<long>(document::ReadAppendix(path, lines));
    const long result[2] = {read, before < 0 ? -1 : PeakResidentKb() - before};
    _exit(write(report[1], result, sizeof result) == sizeof result ? 0 : 1);
  }
  close(report[1]);
  long result[2] = {-1, -1};
  const ssize_t got = read(report[0], result, sizeof result);
  close(report[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof result));
  EXPECT_EQ(result[0], static_cast<long>(AppendixRead::noDocument));
  ASSERT_GE(result[1], 0);
  EXPECT_LT(result[1], 16 * 1024) << "the peak grew by " << result[1] << " KiB";
}

TEST_F(AppendixTest, ADocumentCutShortIsReadButRefusedByTheReader) {
  core::TStringList lines;
  ASSERT_EQ(Read(test_support::TinyStub() + documentBytes.substr(0, documentBytes.size() / 2), lines),
            AppendixRead::ok);
  auto e = test_support::NewEngine(model::kPlayerReset);
  EXPECT_FALSE(document::LoadDocument(*e, lines, false, document::kPlayerFormat));
}

TEST_F(AppendixTest, AMissingProgramFileIsUnreadable) {
  core::TStringList lines;
  EXPECT_EQ(document::ReadAppendix(temp_.Root() + "/missing", lines), AppendixRead::unreadable);
}

TEST_F(AppendixTest, TheRunningProgramItselfCarriesNoDocument) {
  core::TStringList lines;
  EXPECT_EQ(document::ReadAppendix("/proc/self/exe", lines), AppendixRead::noDocument);
}

}  // namespace
