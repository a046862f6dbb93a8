/*
 * Table-driven checks of address handling: parsing into one canonical form, resolving links
 * against a page, matching hosts against an allowed list and encoding form fields. Resolving and
 * allowing are separate steps: a link can resolve to an address that the parser or the host list
 * then refuses.
 */
#include <gtest/gtest.h>

#include "platform/net/HostPolicy.h"
#include "platform/net/Url.h"
#include "platform/net/UrlEscape.h"

using platform::HostPolicy;
using platform::Url;

TEST(Url, ParsesOnlyPlainWebAddresses) {
  struct Case {
    const char* text;
    const char* canonical;  // null: refused
  };
  // The canonical form has scheme and host in lower case, at least "/" as its path, no fragment
  // and no default port. User names, escapes in the host, spaces, line breaks, backslashes and
  // ports outside the valid range are refused, not repaired.
  const Case cases[] = {
      {"http://Example.COM/a?b=1#frag", "http://example.com/a?b=1"},
      {"https://example.com", "https://example.com/"},
      {"HTTP://127.0.0.1:8080?x", "http://127.0.0.1:8080/?x"},
      {"http://example.com:80/", "http://example.com/"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"data:text/html,x", nullptr},
      {"about:blank", nullptr},
      {"ftp://example.com/", nullptr},
      {"http:example.com", nullptr},
      {"http://", nullptr},
      {"http://user@example.com/", nullptr},
      {"http://example.com@evil.com/", nullptr},
      {"http://exa mple.com/", nullptr},
      {"http://example.com/\nx", nullptr},
      {"http://example.com\\@evil.com/", nullptr},
      {"http://example.com:0/", nullptr},
      {"http://example.com:99999/", nullptr},
      {"http://%65xample.com/", nullptr},
      {"http://[::1]/", nullptr},
  };
  for (const Case& c : cases) {
    const auto url = Url::parse(c.text);
    // A null canonical text means that parse must return nothing.
    if (c.canonical) {
      ASSERT_TRUE(url) << c.text;
      EXPECT_EQ(url->str(), c.canonical) << c.text;
    } else {
      EXPECT_FALSE(url) << c.text;
    }
  }
}

TEST(Url, ResolvesLinksAgainstThePage) {
  const std::string base = "http://h.test/ad/zemo/page.php?a=1";
  // A relative path replaces the last segment of the page's path, and surplus "../" steps stop at
  // the root. An address with its own scheme comes back unchanged, even one that Url::parse
  // refuses.
  const std::pair<const char*, const char*> cases[] = {
      {"/rq-zemo", "http://h.test/rq-zemo"},
      {"img/a.png", "http://h.test/ad/zemo/img/a.png"},
      {"../x", "http://h.test/ad/x"},
      {"../../../../x", "http://h.test/x"},
      {"?b=2", "http://h.test/ad/zemo/page.php?b=2"},
      {"//other.test/y", "http://other.test/y"},
      {"https://s.test/", "https://s.test/"},
      {"javascript:void(0)", "javascript:void(0)"},
  };
  for (const auto& [ref, want] : cases) EXPECT_EQ(Url::resolve(base, ref), want) << ref;
}

TEST(HostPolicy, ComparesTheParsedHostNeverASubstring) {
  // An entry with a port matches that port only; one without a port matches any, over http and
  // https alike.
  const HostPolicy policy({"127.0.0.1:4000", "ads.test"});
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:4000/ad", true},
      {"http://127.0.0.1:4001/ad", false},
      {"http://ads.test/x", true},
      {"https://ADS.test:8443/x", true},
      {"http://ads.test.evil.com/", false},
      {"http://evil.com/ads.test", false},
      {"http://evil.com/?h=127.0.0.1:4000", false},
      {"http://xads.test/", false},
      {"file://ads.test/etc/passwd", false},
      {"http://ads.test@evil.com/", false},
  };
  // In the last case the host is what follows the @, so a listed name in front of it does not
  // count.
  for (const auto& [url, allowed] : cases) EXPECT_EQ(policy.allows(url), allowed) << url;
}

TEST(FormEncode, EscapesNamesAndValuesAndJoinsThem) {
  // A space becomes %20 and not a plus sign. Text outside ASCII is escaped byte by byte as UTF-8,
  // so 名 turns into three escapes. Pairs keep the order they were given in.
  EXPECT_EQ(platform::formEncode(
                {{"registration_id", "ab cd&x=1"}, {"app_id", "rq-zemo"}, {"名", "勇者"}}),
            "registration_id=ab%20cd%26x%3D1&app_id=rq-zemo&%E5%90%8D=%E5%8B%87%E8%80%85");
  EXPECT_EQ(platform::formEncode({}), "");
}
