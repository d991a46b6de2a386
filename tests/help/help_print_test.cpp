// Printed help topics, checked in the PDF a test printer writes: words, line breaks and
// positions as pdftotext reads them back (points; 20 twips to the point).
#include "help/help_print.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <map>

#include "help/cxhlp_frm.h"
#include "help/help_catalogue.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"

namespace zarv {
namespace {

constexpr double kTwipsPerPoint = 20.0;

struct Word {
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};

struct Line {
    int page;
    double y;
    double x;
    QString text;
};

QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<Word> pdfWords(const QString& pdf) {
    const QString html = runTool("pdftotext", {"-bbox", pdf, "-"});
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression tag(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == "<page ") {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace("&apos;", "'").replace("&#39;", "'").replace("&quot;", "\"");
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                         m.captured(3).toDouble(), m.captured(4).toDouble(), text});
    }
    return words;
}

// Words on the same page and at the same height make one line, read left to right.
std::vector<Line> pdfLines(const std::vector<Word>& words) {
    std::vector<Line> lines;
    for (const Word& w : words) {
        Line* into = nullptr;
        for (Line& l : lines)
            if (l.page == w.page && std::abs(l.y - w.yMin) < 1.0)
                into = &l;
        if (!into) {
            lines.push_back({w.page, w.yMin, w.xMin, w.text});
        } else {
            into->text += " " + w.text;
            into->x = std::min(into->x, w.xMin);
        }
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.page != b.page ? a.page < b.page : a.y < b.y;
    });
    return lines;
}

const Line* findLine(const std::vector<Line>& lines, const QString& text) {
    for (const Line& l : lines)
        if (l.text == text)
            return &l;
    return nullptr;
}

// "w01 w02 ... wNN".
QString tokens(int from, int to) {
    QStringList t;
    for (int k = from; k <= to; ++k)
        t << QStringLiteral("w%1").arg(k, 2, 10, QChar('0'));
    return t.join(' ');
}

class HelpPrintTest : public ::testing::Test, public TestContext {
protected:
    HelpPrintTest() {
        run.appFolder = "/opt/zarv/";
        fakes.printer.outputPath = QString::fromStdString(folder.file("topic.pdf"));
    }

    // Prints straight through the page layout, as the Print button does.
    std::vector<Line> print(const QString& title, const QString& text) {
        QString error;
        auto printer = fakes.printer.openDocument(error);
        EXPECT_EQ(printHelpTopic(*printer, title, text, QIcon()), QString());
        printer.reset();
        return pdfLines(pdfWords(fakes.printer.outputPath));
    }

    TempFolder folder;
    FakePlatform fakes;
    Platform platform = fakes.platform();
};

TEST_F(HelpPrintTest, PageShowsMastheadTitleBodyAndFooterInTheirPlaces) {
    const QString text = "\r\n\r\n" + tokens(1, 40) + "\r\n\r\nShort last paragraph.";
    const std::vector<Line> lines = print("Test Topic", text);

    const Line* zarv = findLine(lines, "ZARV");
    const Line* year = findLine(lines, "2000");
    const Line* title = findLine(lines, "Test Topic");
    const Line* first = findLine(lines, tokens(1, 22));
    const Line* second = findLine(lines, tokens(23, 40));
    const Line* last = findLine(lines, "Short last paragraph.");
    ASSERT_TRUE(zarv && year && title && first && second && last);
    const QString footer = printFooterText().simplified();
    const Line* foot = findLine(lines, footer);
    ASSERT_TRUE(foot) << footer.toStdString();
    EXPECT_TRUE(footer.contains("www.zarv.example"));
    EXPECT_TRUE(footer.contains("@zarv.example"));

    // Every line, in page order, and nothing else.
    std::vector<QString> order;
    for (const Line& l : lines)
        order.push_back(l.text);
    EXPECT_EQ(order, (std::vector<QString>{"ZARV", "2000", "Test Topic", tokens(1, 22),
                                           tokens(23, 40), "Short last paragraph.", footer}));

    // Left edges (a glyph starts a little right of its pen position).
    EXPECT_NEAR(zarv->x, 1650 / kTwipsPerPoint, 1.5);
    EXPECT_NEAR(year->x, 2350 / kTwipsPerPoint, 1.5);
    EXPECT_GT(title->x, 1200 / kTwipsPerPoint + 1.5);  // after the leading blank
    EXPECT_LT(title->x, 1200 / kTwipsPerPoint + 6.0);
    for (const Line* l : {first, second, last, foot})
        EXPECT_NEAR(l->x, 65.0, 1.5);

    // Tops: the masthead near the top edge, the raised "2000" below "ZARV"'s top, the
    // title at 2000 twips, the footer at 13500 twips.
    EXPECT_NEAR(zarv->y, 70 / kTwipsPerPoint, 3.0);
    EXPECT_NEAR(year->y, 115 / kTwipsPerPoint, 3.0);
    EXPECT_NEAR(title->y, 2000 / kTwipsPerPoint, 4.0);
    EXPECT_NEAR(foot->y, 13500 / kTwipsPerPoint, 3.0);
    EXPECT_GT(first->y, title->y + 10);

    // A paragraph break is two lines for the break and one for the line's end, less 220
    // twips (11 points): lines of the same paragraph are one pitch apart.
    const double pitch = second->y - first->y;  // one paragraph
    EXPECT_NEAR(pitch, 11 * 1.15, 1.5);
    EXPECT_NEAR(last->y - second->y, 3 * pitch - 11.0, 0.5);
}

TEST_F(HelpPrintTest, LinePitchInsideAParagraphIsOneLine) {
    const QString para = QString(86, 'x') + " " + QString(86, 'y') + " " + QString(86, 'z');
    const std::vector<Line> lines = print("Pitch", "\r\n\r\n" + para + "\r\n\r\nEnd.");
    const Line* x = findLine(lines, QString(86, 'x'));
    const Line* y = findLine(lines, QString(86, 'y'));
    const Line* z = findLine(lines, QString(86, 'z'));
    const Line* end = findLine(lines, "End.");
    ASSERT_TRUE(x && y && z && end);
    const double pitch = y->y - x->y;
    EXPECT_NEAR(z->y - y->y, pitch, 0.3);
    EXPECT_NEAR(pitch, 11 * 1.15, 1.5);  // an 11-point line
    // After a paragraph: three lines less 11 points.
    EXPECT_NEAR(end->y - z->y, 3 * pitch - 11.0, 0.5);
}

TEST_F(HelpPrintTest, ALongLineIsNeverCutInsideAWord) {
    const QString x85(85, 'x');
    const std::vector<Line> lines =
        print("Words", "\r\n\r\n" + x85 + " longword and then some more words to follow");
    EXPECT_TRUE(findLine(lines, x85 + " longword"));
    EXPECT_TRUE(findLine(lines, "and then some more words to follow"));
}

TEST_F(HelpPrintTest, ALineTooLongForThePaperWrapsWithinThePage) {
    // No blank late enough for the line rule: one line of 85 + 1 + 200 characters, and a
    // paragraph of long words.
    const QString x85(85, 'x');
    const QString y200(200, 'y');
    const QString words = "first " + QString(60, 'a') + " " + QString(60, 'b') + " last";
    const std::vector<Word> printed = pdfWords([&] {
        print("Wide", "\r\n\r\n" + x85 + " " + y200 + "\r\n\r\n" + words);
        return fakes.printer.outputPath;
    }());
    const double pageWidthPoints = 595.0;  // A4
    QString ys, rest;
    for (const Word& w : printed) {
        EXPECT_LT(w.xMax, pageWidthPoints - print_layout::kRightMargin / kTwipsPerPoint + 1)
            << w.text.toStdString();
        if (w.text.startsWith('y'))
            ys += w.text;
    }
    EXPECT_EQ(ys, y200);  // every character printed, none lost at the edge
    const std::vector<Line> lines = pdfLines(printed);
    EXPECT_TRUE(findLine(lines, x85));
    // The line rule ends the paragraph's first line after the b's; the paper cuts it before.
    EXPECT_TRUE(findLine(lines, "first " + QString(60, 'a')));
    EXPECT_TRUE(findLine(lines, QString(60, 'b')));
    EXPECT_TRUE(findLine(lines, "last"));
}

TEST_F(HelpPrintTest, ALongTopicGoesOnToASecondPageAndNeverCoversTheFooter) {
    QString text;
    for (int i = 0; i < 30; ++i)
        text += "\r\n\r\n" + tokens(1, 40);
    const std::vector<Word> words = pdfWords([&] {
        print("Long", text);
        return fakes.printer.outputPath;
    }());
    int pages = 0;
    for (const Word& w : words)
        pages = std::max(pages, w.page);
    EXPECT_EQ(pages, 2);
    const QString footer = printFooterText().simplified();
    std::map<int, int> footers;
    for (const Line& l : pdfLines(words)) {
        if (l.text == footer) {
            ++footers[l.page];
            EXPECT_NEAR(l.y, 675.0, 3.0);
        }
    }
    EXPECT_EQ(footers, (std::map<int, int>{{1, 1}, {2, 1}}));
    for (const Word& w : words) {
        if (!footer.contains(w.text)) {
            EXPECT_LT(w.yMax, 675.0) << w.text.toStdString();
        }
    }
    int w40 = 0;
    for (const Word& w : words)
        w40 += w.text == "w40";
    EXPECT_EQ(w40, 30);
}

TEST_F(HelpPrintTest, PrintButtonPrintsTheTopicOnScreen) {
    CXHlpFrm help(context, platform);
    QPixmap icon(32, 32);
    icon.fill(Qt::red);
    help.setWindowIcon(QIcon(icon));
    requestHelp(help, "Alarm Clock");
    help.findChild<QPushButton*>("PrintCmd")->click();
    EXPECT_EQ(fakes.printer.documents, 1);
    EXPECT_TRUE(fakes.messages.shown.empty());

    const std::vector<Line> lines = pdfLines(pdfWords(fakes.printer.outputPath));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "ZARV");
    EXPECT_EQ(lines[1].text, "2000");
    EXPECT_EQ(lines[2].text, "Alarm Clock");
    EXPECT_EQ(lines.back().text, printFooterText().simplified());
    // The body, read back line by line, is the topic's text word for word, and each line
    // stops at a blank.
    QStringList body;
    for (std::size_t i = 3; i + 1 < lines.size(); ++i)
        body << lines[i].text;
    const QString topic = QString::fromStdString(help::topicText("Alarm Clock"));
    EXPECT_EQ(body.join(' ').simplified(), QString(topic).replace("\r\n", " ").simplified());
    for (const QString& l : body)
        EXPECT_TRUE(topic.contains(l)) << l.toStdString();
    // The masthead carries the window's icon.
    const QString shots = qEnvironmentVariable("ZARV_SHOTS");
    if (!shots.isEmpty()) {
        QFile::remove(shots + "/printed_topic.pdf");
        QFile::copy(fakes.printer.outputPath, shots + "/printed_topic.pdf");
    }
    const QString images = runTool("pdfimages", {"-list", fakes.printer.outputPath});
    EXPECT_EQ(images.split('\n', Qt::SkipEmptyParts).size(), 3) << images.toStdString();
}

TEST_F(HelpPrintTest, NoPrinterOffersAPdfFileInstead) {
    fakes.printer.missing = true;
    CXHlpFrm help(context, platform);
    requestHelp(help, "Alarm Clock");
    // Turned down: no file, no further message.
    fakes.messages.answers = {MessageBoxes::Answer::No};
    help.findChild<QPushButton*>("PrintCmd")->click();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    const auto& m = fakes.messages.shown[0];
    EXPECT_EQ(m.text,
              "No default printer is set up on this computer. Would you like to save it as a PDF "
              "file instead?");
    EXPECT_EQ(m.buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_EQ(fakes.printer.pdfAsked, 0);
    EXPECT_FALSE(QFile::exists(fakes.printer.outputPath));

    // Taken: the topic is in the file the user names, laid out as on paper.
    const QString saved = QString::fromStdString(folder.file("Alarm Clock.pdf"));
    fakes.printer.pdfPath = saved;
    help.findChild<QPushButton*>("PrintCmd")->click();
    EXPECT_EQ(fakes.printer.pdfAsked, 1);
    EXPECT_EQ(fakes.messages.shown.size(), 2u);
    EXPECT_NE(findLine(pdfLines(pdfWords(saved)), "Alarm Clock"), nullptr);
}

TEST_F(HelpPrintTest, APrinterThatFailsGivesTheMessage) {
    fakes.printer.outputPath = QString::fromStdString(folder.file("no/such/folder/topic.pdf"));
    CXHlpFrm help(context, platform);
    requestHelp(help, "Alarm Clock");
    help.findChild<QPushButton*>("PrintCmd")->click();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(fakes.messages.shown[0].text.startsWith(
        "There was an error printing ZARV help topic 'Alarm Clock' "));
    EXPECT_GT(fakes.messages.shown[0].text.size(), 60);
}

}  // namespace
}  // namespace zarv
