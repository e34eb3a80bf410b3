// A courseware name resolved against the page's caption.
#include <gtest/gtest.h>

#include "webplayer/webplayer_form.h"

using webplayer::ResolveName;

TEST(ResolveName, AgainstThePagesCaption) {
  struct Case {
    const char* caption;
    const char* name;
    bool download;
    const char* target;
  } cases[] = {
      {"http://server/course/page.htm", "a.wv3", true, "http://server/course/a.wv3"},
      {"https://server/course/page.htm", "a.wv3", true, "https://server/course/a.wv3"},
      {"file:///tmp/course/page.htm", "a.wv3", false, "/tmp/course/a.wv3"},
      {"file:///tmp/My%20Course/page.htm", "a.wv3", false, "/tmp/My Course/a.wv3"},
      {"", "/tmp/course/a.wv3", false, "/tmp/course/a.wv3"},
      {"", "http://server/a.wv3", true, "http://server/a.wv3"},
      {"", "HTTP://server/a.wv3", true, "HTTP://server/a.wv3"},
      {"", "Http://server/a.wv3", true, "Http://server/a.wv3"},
      {"", "hTTP://server/a.wv3", false, "hTTP://server/a.wv3"},
      {"", "  http://server/a.wv3", true, "  http://server/a.wv3"},
      // Only blanks are decoded.
      {"http://server/c%2Fd/page.htm", "a%2F%20b.wv3", true, "http://server/c%2Fd/a%2F b.wv3"},
      {"", "%2520.wv3", false, "%2520.wv3"},
      // A caption that is no file address is kept whole: nothing is cut blindly.
      {"/tmp/course/page.htm", "a.wv3", false, "/tmp/course/a.wv3"},
      {"C:\\course\\page.htm", "a.wv3", false, "C:\\course\\a.wv3"},
      // A caption without a folder leaves the name alone.
      {"page.htm", "a.wv3", false, "a.wv3"},
      // A GBK character whose trail byte is '\' holds no separator.
      {"file:///tmp/\xDE\x5Cpage.htm", "a.wv3", false, "/tmp/a.wv3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " + " + c.name);
    const webplayer::ResolvedName r = ResolveName(c.caption, c.name);
    EXPECT_EQ(r.download, c.download);
    EXPECT_EQ(r.target, c.target);
  }
}

TEST(ResolveName, LongPathsAreNotCut) {
  const std::string folder = "/tmp/" + std::string(600, 'x') + "/";
  EXPECT_EQ(ResolveName("file://" + folder + "page.htm", "a.wv3").target, folder + "a.wv3");
}
