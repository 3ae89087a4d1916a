/*
 * Feeds web addresses to the browser service with a recording launcher in place of the real one,
 * so the test sees exactly which addresses would be opened.
 */
#include "engine/services/web_browser.h"

#include <gtest/gtest.h>

#include "tests/support/headless_harness.h"

namespace sf {
namespace {

TEST(WebBrowser, OnlyPlainHttpAndHttpsAddressesReachTheLauncher) {
  testing::HeadlessHarness h;
  auto& browser = h.world().Get<WebBrowser>();
  std::vector<std::string> launched;
  browser.SetLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  // The scheme is matched without regard to case, and the address is passed on as written, not
  // normalised.
  const char* allowed[] = {"https://example.com/privacy", "http://example.com",
                           "HTTPS://Example.com/a?b=c#d"};
  // Covers other schemes, a missing host, and spaces, control characters or bytes outside ASCII
  // anywhere in the address.
  const char* refused[] = {"",
                           "file:///etc/passwd",
                           "javascript:alert(1)",
                           "ftp://example.com",
                           "https://",
                           "https:///path",
                           "-https://example.com",
                           " https://example.com",
                           "https://example.com/a b",
                           "https://example.com/\n--help",
                           "https://example.com/$(reboot)\x7f",
                           "https://ex\xc3\xa4mple.com"};
  for (const char* url : allowed) EXPECT_TRUE(browser.OpenUrl(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(browser.OpenUrl(url)) << url;
  // Plain characters but over 3000 of them: length alone is enough for a refusal.
  EXPECT_FALSE(browser.OpenUrl("https://example.com/" + std::string(3000, 'a')));
  EXPECT_EQ(launched, std::vector<std::string>(std::begin(allowed), std::end(allowed)));
  // One log line for each refused address, plus one for the overlong address.
  EXPECT_EQ(h.log().Count("Refused to open web address"), std::size(refused) + 1);
}

}  // namespace
}  // namespace sf
