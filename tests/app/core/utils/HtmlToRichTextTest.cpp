/*
 * Tests the conversion of HTML from remote texts into the rich text tags the app displays.
 * Paragraphs, lists and breaks become single line breaks, links and strong text become rich text
 * tags, and span and div tags vanish while their content stays. Entities are decoded too, but link
 * addresses must keep theirs. The entity functions are also tested on their own, and two large
 * inputs check that the conversion copes with long or unclosed markup.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/utils/StringExtensions.h"

namespace trelvik {
namespace {

struct HtmlCase {
    const char* name;
    std::string html;
    std::string richText;
};

class HtmlToRichText : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlToRichText, ConvertsRemoteHtml) {
    EXPECT_EQ(StringExtensions::HtmlToRichText(GetParam().html), GetParam().richText);
}

// Ends right after the opening quote, so that a case appends the address, then "\">" and the link
// text before kLinkClose.
const std::string kLinkOpen = "<color=blue><u><link=\"";
const std::string kLinkClose = "</link></u></color>";

// Several rules show only when cases are compared. Tag names match in either case, except br. A
// paragraph may span lines, but a link or strong tag that does is left as it is. The address of a
// link keeps "&amp;" while its visible text is decoded. Runs of line breaks shrink to one and the
// ends are trimmed, including non-breaking spaces.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, HtmlToRichText,
    ::testing::Values(
        HtmlCase{"ParagraphThenList", "<p>Terms</p><ul><li>A</li><li>B</li></ul>", "Terms\n• A\n• B"},
        HtmlCase{"ListOverLines", "<p>Intro</p>\n<ul>\n  <li>One</li>\n  <li>Two</li>\n</ul>\n",
                 "Intro\n• One\n• Two"},
        HtmlCase{"OrderedList", "<ol><li>First</li><li>Second</li><li>Third</li></ol>",
                 "1. First\n2. Second\n3. Third"},
        HtmlCase{"ListTagsInAnyCase", "<UL><LI>a</LI></UL><Ol><li>b</li></oL>", "• a\n1. b"},
        HtmlCase{"EmptyList", "x<ul></ul>y", "x\ny"},
        HtmlCase{"LinkWithEntityInItsText",
                 "See <a href=\"https://terms.example/?a=1&amp;b=2\">Terms &amp; Conditions</a>.",
                 "See " + kLinkOpen + "https://terms.example/?a=1&amp;b=2\">Terms & Conditions" + kLinkClose +
                     "."},
        HtmlCase{"LinkInUpperCaseAndShortClosers", "<A HREF=\"u\">x</A> <a href=\"v\">y</> <a href=\"w\">z<>",
                 kLinkOpen + "u\">x" + kLinkClose + " " + kLinkOpen + "v\">y" + kLinkClose + " " + kLinkOpen +
                     "w\">z" + kLinkClose},
        HtmlCase{"LinkDoesNotSpanLines", "<a href=\"u\">x\ny</a>", "<a href=\"u\">x\ny</a>"},
        HtmlCase{"Strong", "<strong>Bold</strong> and <STRONG>more</STRONG>", "<b>Bold</b> and <b>more</b>"},
        HtmlCase{"StrongDoesNotSpanLines", "<strong>a\nb</strong>", "<strong>a\nb</strong>"},
        HtmlCase{"LineBreaksAreCaseSensitive", "a<br>b<br />c<BR>d", "a\nb\nc<BR>d"},
        HtmlCase{"SpansAndDivsKeepTheirText", "<div class=\"box\"><span style=\"x\">Hi</span> there</div>",
                 "Hi there"},
        HtmlCase{"ParagraphOverLines", "<p>a\nb</p><P>c</P>", "a\nb\nc"},
        HtmlCase{"Entities", "Fish &amp; chips &lt;3 &quot;q&quot; &apos;s&apos; &gt;",
                 "Fish & chips <3 \"q\" 's' >"},
        HtmlCase{"EntitiesDecodeInOrder", "&amp;lt;b&amp;gt;", "<b>"},
        HtmlCase{"LineBreakRunsAndTrim", "  \r\n\r\na\r\n\r\n\nb\rc \t\n ", "a\nb\nc"},
        HtmlCase{"NonBreakingSpaceTrimmed", "\u00a0text\u00a0", "text"},
        HtmlCase{"UnclosedTagsStay", "<p>open <ul><li>A</li>", "<p>open <ul><li>A</li>"},
        HtmlCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<HtmlCase>& info) { return std::string(info.param.name); });

TEST(DecodeHtmlEntitiesExceptInLinks, LeavesLinkSpansUntouched) {
    // Both the address and the text of a link span stay encoded, and the span may contain a line
    // break, unlike the a tags that HtmlToRichText converts.
    EXPECT_EQ(StringExtensions::DecodeHtmlEntitiesExceptInLinks(
                  "&amp; <link=\"a&amp;b\">x &amp; y</link> &lt; <link=\"c\">&gt;\n</link>&quot;"),
              "& <link=\"a&amp;b\">x &amp; y</link> < <link=\"c\">&gt;\n</link>\"");
}

TEST(DecodeHtmlEntitiesExceptInLinks, DecodesWhatIsNoLinkSpan) {
    // No quote after the address, no closing tag, a link text over 1000 characters.
    EXPECT_EQ(StringExtensions::DecodeHtmlEntitiesExceptInLinks("<link=u>&amp;</link>"), "<link=u>&</link>");
    EXPECT_EQ(StringExtensions::DecodeHtmlEntitiesExceptInLinks("<link=\"u\">&amp;"), "<link=\"u\">&");
    // The limit applies to the text before decoding, where "&amp;" counts as five characters: 5 +
    // 996 is one too many, so this is no longer a link span and gets decoded.
    std::string longText = "&amp;" + std::string(996, 'x');  // 1001 characters
    EXPECT_EQ(StringExtensions::DecodeHtmlEntitiesExceptInLinks("<link=\"u\">" + longText + "</link>"),
              "<link=\"u\">&" + std::string(996, 'x') + "</link>");
    std::string fits = "&amp;" + std::string(995, 'x');  // 1000 characters
    EXPECT_EQ(StringExtensions::DecodeHtmlEntitiesExceptInLinks("<link=\"u\">" + fits + "</link>"),
              "<link=\"u\">" + fits + "</link>");
    // Characters, not bytes, count: 1000 two-byte letters still fit.
    std::string letters;
    for (int i = 0; i < 1000; ++i) {
        letters += "é";
    }
    // The entity after the closing tag shows that the span was recognized and that decoding
    // resumes behind it.
    EXPECT_EQ(StringExtensions::DecodeHtmlEntitiesExceptInLinks("<link=\"u\">" + letters + "</link>&amp;"),
              "<link=\"u\">" + letters + "</link>&");
}

TEST(DecodeHtmlEntities, ReplacesInTheFixedOrder) {
    // "&amp;" is replaced first, in a single pass. "&amp;lt;" therefore becomes "&lt;" and then
    // "<", while "&amp;amp;" stops at "&amp;" because that step is not repeated.
    EXPECT_EQ(StringExtensions::DecodeHtmlEntities("&amp;lt; &amp;amp; &quot;&apos;"), "< &amp; \"'");
}

// Remote texts (provider terms, redemption instructions) can be tens of KB.
TEST(HtmlToRichTextLarge, Converts50KbOfTerms) {
    std::string block =
        "<p>Section <strong>terms</strong> &amp; rules</p>\n<ul>\n<li>Keep <a "
        "href=\"https://x.example/a?b=1&amp;c=2\">"
        "the link</a></li>\n<li>Item "
        "&lt;two&gt;</li>\n</ul>\n<ol><li>one</li><li>two</li></ol><div><span>tail</span>"
        "</div><br />\n";
    std::string html;
    int blocks = 0;
    while (html.size() < 50 * 1024) {
        html += block;
        ++blocks;
    }
    std::string rich = StringExtensions::HtmlToRichText(html);

    // The break after the last list item, the br tag and the newline between blocks merge into
    // single line breaks. Numbering restarts with each ordered list, so the same expected block
    // can simply be repeated.
    std::string expectedBlock = "Section <b>terms</b> & rules\n• Keep " + kLinkOpen +
                                "https://x.example/a?b=1&amp;c=2\">the link" + kLinkClose +
                                "\n• Item <two>\n1. one\n2. two\ntail\n";
    std::string expected;
    for (int i = 0; i < blocks; ++i) {
        expected += expectedBlock;
    }
    expected.pop_back();  // the trailing line break is trimmed
    EXPECT_EQ(rich, expected);
}

TEST(HtmlToRichTextLarge, Survives50KbOfUnclosedTags) {
    // Pathological inputs for a backtracking matcher: many openings, no closings.
    for (std::string opening :
         {"<a href=\"x\">", "<strong>", "<span ", "<p>", "<ul><li>", "<link=\"u\">&amp;"}) {
        std::string html;
        while (html.size() < 50 * 1024) {
            html += opening;
        }
        std::string rich = StringExtensions::HtmlToRichText(html);
        EXPECT_FALSE(rich.empty()) << opening;
        EXPECT_LE(rich.size(), html.size()) << opening;
    }
}

}  // namespace
}  // namespace trelvik
