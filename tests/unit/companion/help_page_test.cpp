// The help page's file:/// address: drive and share paths, the characters
// that would break the address, and the section fragment.
#include <gtest/gtest.h>

#include <string>

#include "companion/help_page.h"

namespace {

struct UrlCase {
    const char* path;
    const char* fragment;
    const char* url;
};

TEST(HelpPageUrl, WindowsPathsBecomeFileAddresses) {
    const UrlCase cases[] = {
        {"C:\\Apps\\Tool\\page.html", "", "file:///C:/Apps/Tool/page.html"},
        {"C:\\Apps\\Tool\\page.html", "feedback", "file:///C:/Apps/Tool/page.html#feedback"},
        {"Z:\\work\\build\\app\\page.html", "feature-requests",
         "file:///Z:/work/build/app/page.html#feature-requests"},
        // A share's server is the address's host.
        {"\\\\server\\share\\Tool\\page.html", "", "file://server/share/Tool/page.html"},
        // These would end the path, start a fragment or a query, or read as an escape.
        {"C:\\Program Files\\Tool #2\\50% off?\\page.html", "feedback",
         "file:///C:/Program%20Files/Tool%20%232/50%25%20off%3F/page.html#feedback"},
        {"C:\\a\"b<c>d|e\\page.html", "", "file:///C:/a%22b%3Cc%3Ed%7Ce/page.html"},
        // Bytes of the ANSI code page stay as they are; the shell reads them so.
        {"C:\\Spi\xE9le\\page.html", "", "file:///C:/Spi\xE9le/page.html"},
        {"C:\\x\ty\\page.html", "", "file:///C:/x%09y/page.html"},
    };
    for (const UrlCase& c : cases) {
        EXPECT_EQ(FileUrl(c.path, c.fragment), c.url) << c.path << " #" << c.fragment;
    }
}

}  // namespace
