/*
 * Checks how a band byte maps to one of five classes, or to 0 for none, and how the window shows
 * that class. The mapping is tested first, by value and by text; the window tests then look at the
 * icon images, the icons painted in the grid and the captions of the legend. Both icon tests
 * compare pixels through Expected(), so the design and its colours are spelled out once. Each
 * window test creates its ScriptedDialogs before the form, so the script is in place for the
 * form's whole life.
 */
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/TableFile.h"
#include "ui/Unit1.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The icon design: # frame colour, o white, . the class's fill colour.
const char* const kIconMap[11] = {
    "o#########o", "#.........#", "#......#..#", "#....#..#.#", "#..#..#.#.#", "#....#..#.#",
    "#..#...#..#", "#..#......#", "#..#......#", "#.........#", "o#########o",
};
const QColor kFrame(60, 62, 109);
// Indexed by class; the invalid colour at 0 only fills the place of "no class", so that classes 1
// to 5 need no offset.
const QColor kFill[6] = {
    QColor(), QColor(0, 255, 255), QColor(0, 128, 255), QColor(255, 255, 0), QColor(255, 168, 72), QColor(0, 255, 0)};

QColor Expected(char c, int bandClass) { return c == '#' ? kFrame : c == 'o' ? QColor(Qt::white) : kFill[bandClass]; }

}  // namespace

TEST(BandClass, ValuesAndTexts) {
    // The index is the band value: 3 gives class 2, while 4 and 8 share class 3 and 12 alone gives
    // class 4.
    const int classOf[16] = {0, 1, 1, 2, 3, 5, 5, 5, 3, 5, 5, 5, 4, 5, 5, 5};
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(BandClass(v), classOf[v]) << v;
        EXPECT_EQ(BandClassOfText(ByteToHex(static_cast<std::uint8_t>(v))), classOf[v]) << v;
    }
    // The text must match exactly: lower-case digits, a capital X, a trailing blank or no text at
    // all give class 0, as do values above 0x0F.
    for (const char* none : {"0x10", "0x20", "0xFF", "0x0a", "0x0c", "0X0C", "0x0C ", ""})
        EXPECT_EQ(BandClassOfText(none), 0) << none;
}

TEST(BandIcons, EveryPixelFollowsTheDesign) {
    ScriptedDialogs dialogs;
    TForm1 form;
    for (int c = 1; c <= 5; ++c) {
        const QImage icon = form.BandImage(c)->Picture().toImage();
        ASSERT_EQ(icon.size(), QSize(11, 11)) << c;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(icon.pixelColor(x, y), Expected(kIconMap[y][x], c))
                    << "class " << c << " at " << x << "," << y;
    }
}

TEST(BandIcons, GridDrawsTheClassIconBesideKnownBandTexts) {
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;
    // One band for each class from 1 to 5, then three without a class; `classes` runs parallel to
    // it.
    const std::uint8_t bands[] = {0x01, 0x03, 0x08, 0x0C, 0x0F, 0x00, 0x10, 0xFF};
    const int classes[] = {1, 2, 3, 4, 5, 0, 0, 0};
    std::vector<Rec> recs;
    for (std::uint8_t b : bands) recs.push_back({0x52, 0xF0, 0x10, b, "Op"});
    // The answer must be queued before Open is triggered, as a file dialog without one throws.
    dialogs.fileAnswers.push_back(WriteTemp(dir, "t.bin", Encode(recs)));
    form.show();
    form.Open1()->trigger();
    EntryGrid& grid = *form.StringGrid1();
    grid.clearSelection();

    for (const qreal ratio : {1.0, 2.0}) {
        QImage shot(grid.viewport()->size() * ratio, QImage::Format_RGB32);
        shot.setDevicePixelRatio(ratio);
        // Magenta is no colour of the icons, so a pixel the grid leaves unpainted can't pass for
        // part of one.
        shot.fill(Qt::magenta);
        grid.viewport()->render(&shot);
        for (int row = 1; row <= 8; ++row) {
            const QPoint icon = grid.CellRect(colBand, row).topLeft() + QPoint(30, 3);
            for (int y = 0; y < 11; ++y)
                for (int x = 0; x < 11; ++x) {
                    // Every device pixel of the icon's pixel, so a blurred edge shows up too.
                    for (int dy = 0; dy < ratio; ++dy)
                        for (int dx = 0; dx < ratio; ++dx) {
                            // At ratio 2 a logical pixel covers two device pixels each way: with
                            // the icon at x = 100, its column 5 is read at 210 and 211.
                            const QColor got =
                                shot.pixelColor(int((icon.x() + x) * ratio) + dx, int((icon.y() + y) * ratio) + dy);
                            if (classes[row - 1]) {
                                ASSERT_EQ(got, Expected(kIconMap[y][x], classes[row - 1]))
                                    << "row " << row << " ratio " << ratio << " at " << x << "," << y;
                            } else {
                                // Where the band has no class, the frame colour may not appear
                                // anywhere in the icon's square.
                                ASSERT_NE(got, kFrame) << "row " << row << " has an icon";
                            }
                        }
                }
        }
    }
}

TEST(BandLegend, LightsTheCaptionOfTheChosenBand) {
    ScriptedDialogs dialogs;
    TForm1 form;
    form.show();
    // Collects every enabled caption, so a second one left lit fails the comparison just as a
    // missing one does.
    auto lit = [&] {
        std::vector<int> on;
        for (int c = 1; c <= 5; ++c)
            if (form.BandLabel(c)->isEnabled()) on.push_back(c);
        return on;
    };
    EXPECT_EQ(lit(), std::vector<int>{1});
    // The same classes as `classOf` from index 1 on: item 11 expects class 4, as value 12 does
    // there.
    const int classOfItem[15] = {1, 1, 2, 3, 5, 5, 5, 3, 5, 5, 5, 4, 5, 5, 5};
    for (int i = 0; i < 15; ++i) {
        form.ComboBox1()->setCurrentIndex(i);
        // Setting the index from code doesn't emit activated(), which a user's pick would, so the
        // test emits it itself.
        emit form.ComboBox1()->activated(i);
        EXPECT_EQ(lit(), std::vector<int>{classOfItem[i]}) << "item " << i;
    }
    EXPECT_EQ(form.BandLabel(4)->text(), "North America: 850 and 1900");

    form.ComboBox1()->lineEdit()->selectAll();
    QTest::keyClicks(form.ComboBox1()->lineEdit(), "0x0C");  // typed, not picked
    EXPECT_EQ(form.ComboBox1()->ItemIndex(), -1);
    // 0x0C has class 4, yet as typed text it matches no chosen item (the index is -1), and the
    // whole legend goes dark.
    EXPECT_TRUE(lit().empty());
}
