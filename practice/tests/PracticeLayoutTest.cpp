// SPDX-License-Identifier: MIT
// Where the practice's extras stand (PracticeLayout): the design table at
// the design size, the texts where the practice has always had them, and at
// every window size from the minimum to a 4K screen, every extra inside the
// client area and clear of each other and of everything the practice
// shows.
#include "practice/PracticeLayout.h"

#include "board/Board.h"
#include "board/ResizeDesign.h"
#include "board/Roles.h"
#include "board/Twips.h"
#include "board/WorksheetElements.h"
#include "practice/PracticeCore.h"
#include "practice/PracticeFlow.h"
#include "testsupport/LayoutTables.h"
#include "testsupport/ScriptedToolkit.h"
#include "worksheet/Worksheet.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace fomiru;
using fomiru::test::ScriptedToolkit;

namespace {

struct Size {
    double width;
    double height;
};

// The outer size of a window whose client area is this many pixels.
Size OuterOfClient(int width, int height)
{
    return {ToTwips(width) + window::kFrameWidth, ToTwips(height) + window::kFrameHeight};
}

QString Name(ElementId id) { return QString::fromStdString(ElementName(id)); }

QString ExtraName(std::size_t extra)
{
    const PracticeExtraDesign& design = kPracticeExtras.at(extra);
    switch (design.kind) {
    case PracticeExtraKind::Texts:
        return QStringLiteral("the texts");
    case PracticeExtraKind::DigitKey:
        return QStringLiteral("key %1").arg(design.digit);
    case PracticeExtraKind::TakeBackKey:
        break;
    }
    return QStringLiteral("the take-back key");
}

QString Text(const PixelRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

bool Intersect(const PixelRect& a, const PixelRect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool Intersect(const PracticeExtraBox& a, const PracticeExtraBox& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Hidden in the practice whatever it does: the timing mode and "次へ".
bool NeverShown(ElementId id)
{
    return id.element == Element::Form1 || id.element == Element::Frame1 || id.element == Element::Option1 ||
           id == role::kNext;
}

bool IsLine(ElementId id) { return DesignOf(id).kind == ElementKind::Line; }

// The practice of a pair on the board, every ask answered right: the
// worksheet's dots and strikes shown, and "小数点" with them.
struct Rig {
    // Wired as every front-end wires it.
    ScriptedToolkit tk;
    PracticeCore core{tk};
    Worksheet& ws = core.Sheet();
    Board& board = core.Elements();
    PracticeFlow& flow = core.Flow();

    bool Finish(const std::string& text1, const std::string& text2)
    {
        board.SetText(role::kMultiplicand, text1);
        board.SetText(role::kMultiplier, text2);
        flow.Click(role::kEquals);
        for (int guard = 0; flow.Sheet().CurrentAsk() != nullptr && guard < 200; ++guard) {
            const PracticeAsk& ask = *flow.Sheet().CurrentAsk();
            if (ask.kind == AskKind::Digit) {
                flow.TypeOnAsk(ask.text);
            } else {
                flow.ChoosePlace(ask.index);
            }
        }
        return flow.Sheet().Finished();
    }

    // As a window is resized: a size below the minimum is taken up to it.
    void Resize(Size outer)
    {
        for (int pass = 0; pass < 3; ++pass) {
            const std::optional<SizeRequest> request = board.Resize(outer.width, outer.height, false);
            if (!request) {
                break;
            }
            outer = {request->width, request->height};
        }
        flow.LaidOut();
    }
};

// What stands where it must not on the board as laid out for a window of
// this outer size: an extra outside the client area, on another, or on an
// element the practice shows.
QStringList Faults(const Board& board, Size outer)
{
    // The size the window took, below the minimum the minimum.
    const double width = std::max(outer.width, window::kMinimumWidth) - window::kFrameWidth;
    const double height = std::max(outer.height, window::kMinimumHeight) - window::kFrameHeight;
    const PixelRect client{0, 0, ToPixels(width), ToPixels(height)};

    // What the practice shows, and where a dot can stand rightmost: in
    // the gap right of cell 0 of any row.
    struct Shown {
        QString name;
        PixelRect pixels;
        // In twips; a line's pen only in pixels.
        std::optional<PracticeExtraBox> box;
    };
    std::vector<Shown> shown;
    const auto boxOf = [](const ElementState& state) {
        return PracticeExtraBox{state.left, state.top, state.width, state.height, 0};
    };
    ForEachMember([&](ElementId id) {
        const bool marker =
            std::find(kMarkerElements.begin(), kMarkerElements.end(), id.element) != kMarkerElements.end();
        if (NeverShown(id) || (marker && !board.Visible(id))) {
            return;
        }
        const ElementState& state = board.State(id);
        if (IsLine(id)) {
            shown.push_back({Name(id), ToPixelLine(state).bounds, std::nullopt});
        } else {
            shown.push_back({Name(id), ToPixelRect(state), boxOf(state)});
        }
    });
    for (const Row row : kAllRows) {
        const ElementState& cell = board.State(Board::CellElement(row, 0));
        const ElementState& dot = board.State({Element::Shape10});
        ElementState placed = dot;
        placed.left = cell.left + cell.width;
        placed.top = cell.top + cell.height * 7 / 10;
        shown.push_back(
            {QStringLiteral("a dot right of cell 0 of row %1").arg(RowIndex(row)), ToPixelRect(placed), boxOf(placed)});
    }

    const PracticeLayout layout(board);
    QStringList faults;
    for (std::size_t i = 0; i < kPracticeExtras.size(); ++i) {
        const PracticeExtraBox& box = layout.Box(i);
        const PixelRect pixels = ToPixelRect(box);
        if (box.width <= 0 || box.height <= 0 || box.left < 0 || box.top < 0 || box.left + box.width > width ||
            box.top + box.height > height || pixels.left < 0 || pixels.top < 0 ||
            pixels.left + pixels.width > client.width || pixels.top + pixels.height > client.height) {
            faults << ExtraName(i) + QStringLiteral(" at ") + Text(pixels) + QStringLiteral(" outside ") + Text(client);
        }
        for (std::size_t j = i + 1; j < kPracticeExtras.size(); ++j) {
            if (Intersect(box, layout.Box(j)) || Intersect(pixels, ToPixelRect(layout.Box(j)))) {
                faults << ExtraName(i) + QStringLiteral(" on ") + ExtraName(j);
            }
        }
        for (const Shown& element : shown) {
            if (Intersect(pixels, element.pixels) || (element.box && Intersect(box, *element.box))) {
                faults << ExtraName(i) + QStringLiteral(" at ") + Text(pixels) + QStringLiteral(" on ") + element.name +
                              QStringLiteral(" at ") + Text(element.pixels);
            }
        }
    }
    return faults;
}

} // namespace

Q_DECLARE_METATYPE(Size)

class PracticeLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // At the design size each extra stands in its design box, in its design
    // font.
    void designSizeIsTheDesign()
    {
        Rig rig;
        rig.Resize({window::kDesignWidth, window::kDesignHeight});
        const PracticeLayout layout(rig.board);
        for (std::size_t i = 0; i < kPracticeExtras.size(); ++i) {
            const PracticeExtraDesign& design = kPracticeExtras[i];
            const PracticeExtraBox& box = layout.Box(i);
            QVERIFY2(box.left == design.left && box.top == design.top && box.width == design.width &&
                         box.height == design.height && box.fontSize == design.fontSize,
                     qPrintable(ExtraName(i)));
        }
    }

    // The texts stand where the practice has always put them wherever
    // there is room: under the product by 120 twips, from its left to the
    // right of "終了", 2400 twips high, 14.25 pt, each scaled by the board.
    void textsAsEver_data()
    {
        QTest::addColumn<Size>("outer");
        QTest::newRow("design") << Size{window::kDesignWidth, window::kDesignHeight};
        QTest::newRow("minimum width, design height") << Size{layout::kMinimumWidth, window::kDesignHeight};
        QTest::newRow("minimum width, tall") << Size{layout::kMinimumWidth, 30000};
        QTest::newRow("wider") << Size{16000, 8000};
        QTest::newRow("wider and a little taller") << Size{14000, 8500};
    }
    void textsAsEver()
    {
        QFETCH(Size, outer);
        Rig rig;
        rig.Resize(outer);
        const ElementState& product = rig.board.State(role::kProduct);
        const ElementState& end = rig.board.State(role::kEnd);
        const PracticeLayout layout(rig.board);
        const PracticeExtraBox& texts = layout.Texts();
        QCOMPARE(texts.left, product.left);
        QCOMPARE(texts.top, product.top + product.height + 120 * static_cast<double>(rig.board.ScaleY()));
        QCOMPARE(texts.left + texts.width, end.left + end.width);
        QCOMPARE(texts.height, 2400 * static_cast<double>(rig.board.ScaleY()));
        QCOMPARE(texts.fontSize, 14.25 * static_cast<double>(rig.board.FontScale()));
    }

    // At the design size the keys are as tall as the board's buttons, big
    // enough to tap, and each caption is its digit.
    void keysBigEnoughToTap()
    {
        Rig rig;
        rig.Resize({window::kDesignWidth, window::kDesignHeight});
        const PracticeLayout layout(rig.board);
        for (std::size_t i = 0; i < kPracticeExtras.size(); ++i) {
            if (kPracticeExtras[i].kind != PracticeExtraKind::Texts) {
                QVERIFY2(layout.Box(i).height >= 600 && layout.Box(i).width >= 555, qPrintable(ExtraName(i)));
            }
        }
    }

    // At every size a window can take, each extra lies inside the client
    // area and clear of every other and of every element the practice
    // shows, in twips and as the views draw it, in whole pixels.
    void clearOfEverything_data()
    {
        QTest::addColumn<Size>("outer");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        const std::vector<std::pair<const char*, Size>> sizes = {
            {"minimum", {layout::kMinimumWidth, layout::kMinimumHeight}},
            {"design", {window::kDesignWidth, window::kDesignHeight}},
            {"one twip wider", {window::kDesignWidth + 1, window::kDesignHeight}},
            {"minimum width, design height", {layout::kMinimumWidth, window::kDesignHeight}},
            {"design width, minimum height", {window::kDesignWidth, layout::kMinimumHeight}},
            {"minimum width, a little low", {layout::kMinimumWidth, 6000}},
            {"half of 1920 x 1080", OuterOfClient(960, 1040)},
            {"half of 1366 x 768", OuterOfClient(683, 730)},
            {"half of 3840 x 2160", OuterOfClient(1920, 2100)},
            {"upper half of 1920 x 1080", OuterOfClient(1920, 500)},
            {"1366 x 768", OuterOfClient(1366, 740)},
            {"1280 x 800", OuterOfClient(1280, 770)},
            {"1024 x 768, 4:3", OuterOfClient(1024, 740)},
            {"1920 x 1080", OuterOfClient(1920, 1050)},
            {"wide and low", OuterOfClient(1920, 300)},
            {"very wide and low", OuterOfClient(3840, 300)},
            {"just wider than design, tall", {window::kDesignWidth + 15, 30000}},
            {"narrow and tall", OuterOfClient(838, 2000)},
            {"tall", OuterOfClient(900, 2160)},
            {"portrait 2160 x 3840", OuterOfClient(2160, 3800)},
            {"3840 x 2160", OuterOfClient(3840, 2160)},
        };
        for (const auto& [name, size] : sizes) {
            QTest::addRow("%s, 88.88 x 0.888", name) << size << "88.88"
                                                     << "0.888";
            QTest::addRow("%s, 2 x 0.05", name) << size << "2"
                                                << "0.05";
        }
    }
    void clearOfEverything()
    {
        QFETCH(Size, outer);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        Rig rig;
        QVERIFY(rig.Finish(text1.toStdString(), text2.toStdString()));
        rig.Resize(outer);
        QVERIFY(rig.board.Visible(role::kDecimalPoint));
        const QStringList faults = Faults(rig.board, outer);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // And at sizes between: a grid over every width and height from the
    // minimum to a 4K screen either way, a pixel of the client area apart
    // at the edges of the rule (the design width, the heights where
    // "クリア" and "小数点" start to bind).
    void clearOfEverythingBetween()
    {
        Rig rig;
        QVERIFY(rig.Finish("2", "0.05"));
        std::vector<double> widths;
        std::vector<double> heights;
        for (int step = 0; step <= 48; ++step) {
            widths.push_back(window::kMinimumWidth +
                             (OuterOfClient(3840, 0).width - window::kMinimumWidth) * step / 48);
            heights.push_back(window::kMinimumHeight +
                              (OuterOfClient(0, 3840).height - window::kMinimumHeight) * step / 48);
        }
        for (const double edge : {window::kDesignWidth - 15, window::kDesignWidth, window::kDesignWidth + 15}) {
            widths.push_back(edge);
        }
        for (int pixels = 0; pixels < 400; pixels += 5) {
            heights.push_back(window::kMinimumHeight + ToTwips(pixels));
        }
        int laidOut = 0;
        for (const double width : widths) {
            for (const double height : heights) {
                rig.Resize({width, height});
                const QStringList faults = Faults(rig.board, {width, height});
                QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 x %2 twips:\n").arg(width).arg(height) +
                                                      faults.join(QLatin1Char('\n'))));
                ++laidOut;
            }
        }
        QVERIFY(laidOut > 5000);
    }
};

QTEST_GUILESS_MAIN(PracticeLayoutTest)
#include "PracticeLayoutTest.moc"
