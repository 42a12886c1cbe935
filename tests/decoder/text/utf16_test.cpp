#include "decoder/text/utf16.h"

#include <cctype>
#include <gtest/gtest.h>

namespace {

// Texts that convert both ways unchanged: the surrogate range's neighbours are characters of
// their own, and the plane's ends need a pair.
struct RoundTrip {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

class Utf16RoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(Utf16RoundTrip, ConvertsBothWays) {
    EXPECT_EQ(kestrom::utf16_from_utf8(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(kestrom::utf8_from_utf16(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16RoundTrip,
    testing::Values(RoundTrip{"empty", "", u""},
                    RoundTrip{"Polish and a car", "Za\xc5\x82\xc3\xb3\xc5\xbc \xf0\x9f\x9a\x97!",
                              u"Za\u0142\u00f3\u017c \U0001F697!"},
                    RoundTrip{"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    RoundTrip{"last before the surrogates", "\xed\x9f\xbf", u"\ud7ff"},
                    RoundTrip{"first after the surrogates", "\xee\x80\x80", u"\ue000"},
                    RoundTrip{"last of the plane", "\xef\xbf\xbf", u"\uffff"},
                    RoundTrip{"first beyond the plane", "\xf0\x90\x80\x80", u"\U00010000"},
                    RoundTrip{"last character", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// What cannot be converted becomes U+FFFD, once per malformed piece, and the rest is kept.
struct OneWay {
    const char* what;
    std::u16string utf16;
    std::string utf8;
};

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    const OneWay cases[] = {
        {"lone high", std::u16string(u"a\xd800z"), "a\xef\xbf\xbdz"},
        {"last high, at the end", std::u16string(u"a\xdbff"), "a\xef\xbf\xbd"},
        {"lone low", std::u16string(u"\xdc00z"), "\xef\xbf\xbdz"},
        {"last low", std::u16string(u"\xdfff"), "\xef\xbf\xbd"},
        {"low before high", std::u16string(u"\xdc00\xd800"), "\xef\xbf\xbd\xef\xbf\xbd"},
        {"two highs then a low", std::u16string(u"\xd800\xd800\xdc00"),
         "\xef\xbf\xbd\xf0\x90\x80\x80"},
    };
    for (const OneWay& c : cases) {
        EXPECT_EQ(kestrom::utf8_from_utf16(c.utf16), c.utf8) << c.what;
    }
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    const OneWay cases[] = {
        {"a lead byte alone", u"a\ufffdz\ufffd", "a\xc5z\xff"},
        {"cut short", u"\ufffdz", "\xe2\x82z"},
        {"a surrogate in UTF-8", u"\ufffd\ufffd\ufffd", "\xed\xa0\x80"},
        {"overlong", u"\ufffd\ufffd", "\xc0\xaf"},
        {"above the last character", u"\ufffd\ufffd\ufffd\ufffd", "\xf4\x90\x80\x80"},
    };
    for (const OneWay& c : cases) {
        EXPECT_EQ(kestrom::utf16_from_utf8(c.utf8), c.utf16) << c.what;
    }
}

} // namespace
