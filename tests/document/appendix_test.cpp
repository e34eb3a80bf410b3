#include "document/appendix.h"

#include <gtest/gtest.h>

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
