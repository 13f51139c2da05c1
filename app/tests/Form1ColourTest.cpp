// SPDX-License-Identifier: MIT
// The window in the board's colours: every button's face solid in its own
// colour, switched off or not, the frame and its radio buttons on the frame's
// colour, a focus mark thicker than a hairline and a pressed look.

#include "board/ElementDesign.h"
#include "board/Roles.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowFixture.h"

#include <QImage>
#include <QTest>

using namespace fomiru;

namespace {

QColor ToColor(Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// The element's box in the window, less a margin for its border.
QRect Interior(Form1& form, ElementId id, int margin)
{
    QWidget* widget = form.Widget(id);
    const QRect box =
        id.element == Element::Form1 ? form.rect() : QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
    return box.adjusted(margin, margin, -margin, -margin);
}

// The share of the pixels of `rect` that are `colour`.
double Share(const QImage& image, const QRect& rect, QColor colour)
{
    int same = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            same += Near(image.pixelColor(x, y), colour) ? 1 : 0;
        }
    }
    return static_cast<double>(same) / (rect.width() * rect.height());
}

// The darkest pixel of `rect`: a button's text.
int DarkestGrey(const QImage& image, const QRect& rect)
{
    int darkest = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
    }
    return darkest;
}

// Shown as at start-up, "小数点" switched off until a run.
struct ShownWindow : test::WindowFixture {
    ShownWindow() : exposed(ShowExposed()) {}
    QImage Grab() { return Window().grab().toImage(); }
    const bool exposed;
};

const ElementId kButtons[] = {role::kEquals, role::kEnd, role::kClear, role::kNext, role::kDecimalPoint};

} // namespace

Q_DECLARE_METATYPE(fomiru::ElementId)

class Form1ColourTest : public QObject {
    Q_OBJECT

private slots:
    void interiors_data();
    void interiors();
    void switchedOffButtonKeepsItsFace();
    void focusMark_data();
    void focusMark();
    void pressedLook_data();
    void pressedLook();
};

void Form1ColourTest::interiors_data()
{
    QTest::addColumn<ElementId>("id");
    for (const ElementId id : kButtons) {
        QTest::newRow(ElementName(id).c_str()) << id;
    }
    for (const ElementId id : {role::kOrdered, role::kAllAtOnce, ElementId{Element::Frame1}, ElementId{Element::Label1},
                               role::kProduct, ElementId{Element::Form1}}) {
        QTest::newRow(ElementName(id).c_str()) << id;
    }
}

void Form1ColourTest::interiors()
{
    QFETCH(ElementId, id);
    ShownWindow window;
    QVERIFY(window.exposed);
    // Away from every button, so that none wears the focus mark.
    window.Widget(role::kMultiplicand)->setFocus();
    const QImage image = window.Grab();
    const QColor colour = ToColor(DesignOf(id).backColour);
    const double share = Share(image, Interior(window.Window(), id, 3), colour);
    QVERIFY2(share > 0.6, qPrintable(QStringLiteral("%1 of the interior is %2").arg(share).arg(colour.name())));
}

void Form1ColourTest::switchedOffButtonKeepsItsFace()
{
    ShownWindow window;
    QVERIFY(window.exposed);
    const QRect interior = Interior(window.Window(), role::kDecimalPoint, 3);
    const QColor face = ToColor(DesignOf(role::kDecimalPoint).backColour);
    window.Elements().SetEnabled(role::kDecimalPoint, true);
    const int enabledText = DarkestGrey(window.Grab(), interior);
    window.Elements().SetEnabled(role::kDecimalPoint, false);
    const QImage image = window.Grab();
    QVERIFY(Share(image, interior, face) > 0.6);
    // Its text greyed: lighter than when it is on, still darker than the face.
    const int disabledText = DarkestGrey(image, interior);
    QVERIFY2(disabledText > enabledText + 40 && disabledText < qGray(face.rgb()) - 20,
             qPrintable(QStringLiteral("text grey %1 on, %2 off").arg(enabledText).arg(disabledText)));
}

void Form1ColourTest::focusMark_data()
{
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<int>("width");
    for (const ElementId id : kButtons) {
        QTest::newRow(ElementName(id).c_str()) << id << 3;
    }
    QTest::newRow("Option1(1)") << role::kAllAtOnce << 2;
}

void Form1ColourTest::focusMark()
{
    QFETCH(ElementId, id);
    QFETCH(int, width);
    ShownWindow window;
    QVERIFY(window.exposed);
    window.Elements().SetEnabled(id, true);
    window.Widget(role::kMultiplicand)->setFocus();
    const QImage before = window.Grab();
    window.Widget(id)->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return window.Widget(id)->hasFocus(); }));
    const QImage after = window.Grab();
    // A mark there is: a long run of changed pixels along some row. Across
    // the middle row from the left edge, its first run is the mark's
    // thickness.
    const QRect box = Interior(window.Window(), id, 0);
    int longest = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int run = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            run = before.pixel(x, y) != after.pixel(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    int thickest = 0;
    const int middle = box.center().y();
    for (int x = box.left(), run = 0; x <= box.right(); ++x) {
        run = before.pixel(x, middle) != after.pixel(x, middle) ? run + 1 : 0;
        thickest = std::max(thickest, run);
        if (run == 0 && thickest > 0) {
            break;
        }
    }
    QVERIFY2(longest > box.width() / 3, "no visible mark");
    QVERIFY2(thickest >= width, qPrintable(QStringLiteral("mark %1 px thick").arg(thickest)));
}

void Form1ColourTest::pressedLook_data()
{
    QTest::addColumn<ElementId>("id");
    for (const ElementId id : kButtons) {
        QTest::newRow(ElementName(id).c_str()) << id;
    }
}

void Form1ColourTest::pressedLook()
{
    QFETCH(ElementId, id);
    ShownWindow window;
    QVERIFY(window.exposed);
    window.Elements().SetEnabled(id, true);
    QWidget* button = window.Widget(id);
    const QRect interior = Interior(window.Window(), id, 6);
    const QColor face = ToColor(DesignOf(id).backColour);
    QTest::mousePress(button, Qt::LeftButton);
    const double pressedShare = Share(window.Grab(), interior, face);
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY2(pressedShare < 0.2, qPrintable(QString::number(pressedShare)));
    QVERIFY(Share(window.Grab(), interior, face) > 0.6);
}

QTEST_MAIN(Form1ColourTest)
#include "Form1ColourTest.moc"
