#include "platform/services/browser.h"

#include <gtest/gtest.h>

namespace mox {
namespace {

TEST(Browser, OnlyWebLinksAreHandedOn) {
  const struct {
    std::string link;
    bool web;
  } cases[] = {{"https://moxquest.example/store", true},
               {"http://moxquest.example/course?id=ABC-1", true},
               {"", false},
               {"https://", false},
               {"moxquest.example", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"--help https://moxquest.example", false},
               {"https://moxquest.example/a b", false},
               {"https://moxquest.example/\n--x", false},
               {"https://moxquest.example/\xe3\x83\xa2", false},
               {"https://moxquest.example/" + std::string(kMaxLinkLength, 'a'), false}};
  for (auto& c : cases) EXPECT_EQ(IsWebLink(c.link), c.web) << c.link;
}

TEST(Browser, AHeadlessRunOnlyLogsTheLinkAndRefusesOthers) {
  Log log;
  log.SetStderr(false);
  log.StartCapture();
  auto browser = Browser::ForThisPlatform(log, /*headless=*/true);
  EXPECT_TRUE(browser->Open("https://moxquest.example/store"));
  EXPECT_TRUE(log.Contains("would open https://moxquest.example/store"));
  EXPECT_FALSE(browser->Open("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_FALSE(log.Contains("/etc/passwd")) << "a refused link is not echoed into the log";
}

}  // namespace
}  // namespace mox
