// What a program's 打开 may open: addresses, and files inside the document's folder that are no
// programs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/core/files.h"
#include "platform/core/paths.h"

namespace {

class OpenTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = core::JoinPath(core::PrivateTempDir(), "open_target");
    course = core::JoinPath(root, "课件");
    ASSERT_TRUE(core::CreateFolder(root));
    ASSERT_TRUE(core::CreateFolder(course));
    ASSERT_TRUE(core::CreateFolder(core::JoinPath(course, "sub")));
    // These files all exist, so a refusal in the table comes from the kind of file, not from its
    // absence. The mixed case of x.EXE and tool.AppImage is deliberate input.
    for (const char* name : {"a.htm", "sub/b.txt", "run.sh", "go.desktop", "x.EXE", "tool.AppImage", "prog"})
      ASSERT_TRUE(core::WriteFileReplacing(core::JoinPath(course, name), "x"));
    ASSERT_TRUE(core::WriteFileReplacing(core::JoinPath(root, "secret.txt"), "x"));
    // With no extension, prog shows itself as a program only by its execute permission.
    chmod(core::ToNativePath(core::JoinPath(course, "prog")).c_str(), 0755);
    // The link's name lies inside the folder but its target lies outside, so checking the name
    // alone would let it through.
    symlink(core::ToNativePath(core::JoinPath(root, "secret.txt")).c_str(),
            core::ToNativePath(core::JoinPath(course, "out.txt")).c_str());
    // A relative link resolves from its own folder, so in.txt leads to a.htm beside it, and the
    // table expects that resolved name.
    symlink("a.htm", core::ToNativePath(core::JoinPath(course, "in.txt")).c_str());
    // Only the path matters here; the document itself is not created.
    doc = core::JoinPath(course, "图.qv3");
  }
  void TearDown() override { std::system(("rm -rf '" + core::ToNativePath(root) + "'").c_str()); }

  std::string root, course, doc;
};

// The last row has no document path, so there is no folder to look in and even a.htm is refused,
// while an https address still passes.
TEST_F(OpenTargetTest, OnlyAddressesAndPlainFilesInsideTheFolder) {
  struct Case {
    const char* name;
    bool documentTitled;
    std::string expected;  // "" refused; "=" the name unchanged; else the file inside the folder
  } cases[] = {
      {"http://a.cn/x.htm", true, "="},
      {"https://a.cn/x.htm", false, "="},
      {"mailto:a@b.cn", true, "="},
      {"a.htm", true, "a.htm"},
      {"sub\\b.txt", true, "sub/b.txt"},
      {"sub/../a.htm", true, "a.htm"},
      {"in.txt", true, "a.htm"},
      {"../secret.txt", true, ""},
      {"/etc/passwd", true, ""},
      {"out.txt", true, ""},
      {"prog", true, ""},
      {"run.sh", true, ""},
      {"go.desktop", true, ""},
      {"x.EXE", true, ""},
      {"tool.AppImage", true, ""},
      {"sub", true, ""},
      {"missing.htm", true, ""},
      {"file:a.htm", true, ""},
      {"a.htm", false, ""},
  };
  for (const Case& c : cases) {
    const std::string got = core::CheckedOpenTarget(c.name, c.documentTitled ? doc : "");
    // Turns the table's shorthand into the full result: "sub/b.txt" becomes that path under the
    // course folder.
    const std::string want = c.expected == "=" ? std::string(c.name)
                             : c.expected.empty() ? std::string()
                                                  : core::JoinPath(course, c.expected);
    EXPECT_EQ(got, want) << c.name;
  }
}

}  // namespace
